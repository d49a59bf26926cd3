// Fuzz target: the atlas description reader. Every region it keeps has a name and a finite,
// positive size at a finite place; a trim frame is either absent or the same.
#include <cmath>
#include <string>

#include "engine/texture.h"
#include "tests/fuzz/fuzz_check.h"

namespace {
bool finite(const eng::Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto regions = eng::parseAtlasXml(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& r : regions) {
    FUZZ_CHECK(!r.name.empty(), "a region without a name");
    FUZZ_CHECK(finite(r.region) && r.region.w > 0 && r.region.h > 0, "region %s: %g,%g %gx%g", r.name.c_str(),
               r.region.x, r.region.y, r.region.w, r.region.h);
    FUZZ_CHECK(r.frame.isEmpty() || (finite(r.frame) && r.frame.w > 0 && r.frame.h > 0), "frame of %s: %g,%g %gx%g",
               r.name.c_str(), r.frame.x, r.frame.y, r.frame.w, r.frame.h);
  }
  return 0;
}
