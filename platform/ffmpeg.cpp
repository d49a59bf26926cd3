#include "platform/ffmpeg.h"

#include <dlfcn.h>

#include <string>

namespace platform {

FFmpeg::Names FFmpeg::sonames() {
  return {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
          "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
          "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
          "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
          "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
}

const FFmpeg& FFmpeg::shared() {
  // Never destroyed: a decoding thread may still be closing its file while the process exits.
  static const FFmpeg* const libraries = new FFmpeg(sonames());
  return *libraries;
}

FFmpeg::FFmpeg(const Names& names) {
  auto open = [](const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); };
  struct {
    void *avutil, *swresample, *swscale, *avcodec, *avformat;
  } h{};
  if (!(h.avutil = open(names.avutil)) || !(h.swresample = open(names.swresample)) ||
      !(h.swscale = open(names.swscale)) || !(h.avcodec = open(names.avcodec)) ||
      !(h.avformat = open(names.avformat)))
    return;
  bool found = true;
#define PLATFORM_FFMPEG_LOOKUP(lib, fn)                   \
  fn = reinterpret_cast<decltype(fn)>(dlsym(h.lib, #fn)); \
  found = found && fn;
  PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_LOOKUP)
#undef PLATFORM_FFMPEG_LOOKUP
  loaded_ = found;
  // Unreadable media is not an error worth a line on the console.
  if (loaded_) av_log_set_level(AV_LOG_QUIET);
}

}  // namespace platform
