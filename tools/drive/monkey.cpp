#include "tools/drive/monkey.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "engine/clock.h"
#include "engine/stage.h"
#include "tools/drive/script.h"
#include "tools/drive/select.h"

namespace drive {

namespace {

// Keys the text inputs know, and a few they do not.
const char* kKeys[] = {"left", "right", "home", "end", "up", "down", "backspace", "delete",
                       "return", "enter", "escape", "tab", "space", "a", "f1"};
// Pieces of what a child might type: Latin and Arabic letters, digits, blanks and a few odd ones.
const char* kLetters[] = {"a", "b", "c", "m", "z", "A", "Q", "\u0628", "\u0642", "\u0629", "\u0644\u0627", "1", "7",
                          " ", ".", "?", "-", "\u00e9", "\U0001F600", "\u200f", "\n"};

uint64_t mix(uint64_t h, const std::string& s) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return (h ^ 0xff) * 1099511628211ull;
}

}  // namespace

Monkey::Monkey(eng::Engine& e, uint32_t seed, size_t events) : e_(e), rng_(seed), events_(events) {
  // Named after the seed, so that a replay prints the same lines.
  shotPath_ = (std::filesystem::temp_directory_path() / ("quorvel-monkey-" + std::to_string(seed) + ".png")).string();
  ticker_ = e_.frames().onFrame(nullptr, [this](double) { progress_++; });
  watchdog_ = std::thread([this] { watch(); });
}

Monkey::~Monkey() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  watchdog_.join();
  ticker_->cancel();
  std::error_code ec;
  std::filesystem::remove(shotPath_, ec);
}

void Monkey::watch() {
  using Clock = std::chrono::steady_clock;
  uint64_t seen = progress_.load();
  auto since = Clock::now();
  bool waiting = false;  // the driver waits for asynchronous jobs before its next frame
  auto waitingSince = since;
  auto hang = [this](const std::string& what) {
    std::printf("monkey: hang: %s during event %zu: %s\n", what.c_str(), currentEvent_, current_.c_str());
    std::fflush(stdout);
    // Where every thread stands, when a debugger is at hand.
    if (::access("/usr/bin/gdb", X_OK) == 0) {
      const std::string cmd = "/usr/bin/gdb -p " + std::to_string(::getpid()) +
                              " -batch -ex 'thread apply all bt 30' </dev/null 2>/dev/null | grep -v '^\\[New'";
      if (std::system(cmd.c_str()) != 0) std::printf("monkey: no stacks\n");
      std::fflush(stdout);
    }
    std::_Exit(5);
  };
  std::unique_lock<std::mutex> lock(m_);
  while (!stop_) {
    cv_.wait_for(lock, std::chrono::milliseconds(200));
    const uint64_t now = progress_.load();
    const auto t = Clock::now();
    if (now != seen) {
      seen = now;
      since = t;
      waiting = false;
    } else if (e_.jobsInFlight() > 0) {
      // A download or a decode in progress: the application goes on without it, the driver
      // waits for it (at most 30 s a frame), and a job that never ends is a finding too.
      if (!waiting) waitingSince = t;
      waiting = true;
      since = t;
      if (t - waitingSince > std::chrono::seconds(kJobSeconds))
        hang("a job has been running for " + std::to_string(kJobSeconds) + " s");
    } else if (t - since > std::chrono::seconds(kHangSeconds)) {
      hang("no frame for " + std::to_string(kHangSeconds) + " s");
    }
  }
}

bool Monkey::next(std::string& line) {
  progress_++;
  if (queue_.empty()) {
    if (played_ > 0) observe();
    if (stuck_ || played_ >= events_) return false;
    plan();
    played_++;
  }
  line = queue_.front();
  queue_.pop_front();
  std::cout << "monkey " << played_ << ": " << line << "\n";
  std::lock_guard<std::mutex> lock(m_);
  current_ = line;
  currentEvent_ = played_;
  return true;
}

int Monkey::verdict(int driverStatus) const { return stuck_ ? 4 : driverStatus; }

std::vector<Monkey::Target> Monkey::targets() {
  std::vector<Target> out;
  std::set<const eng::Node*> reached;
  std::map<std::string, int> seen;  // visible matches so far of each selector, in tree order
  eng::Stage& stage = e_.stage();
  for (const auto& n : allNodes(e_)) {
    if (!n->effectivelyVisible()) continue;
    const std::string* text = n.get()->textContent();
    auto* img = dynamic_cast<const eng::Image*>(n.get());
    // Every selector this node matches counts it, so each index is what the driver finds.
    const std::string byName = "name=" + quote(n->name());
    const std::string byText = text ? "text=" + quote(*text) : "";
    const std::string byTexture = img ? "texture=" + quote(img->textureLabel()) : "";
    int nameIndex = ++seen[byName];
    int textIndex = text ? ++seen[byText] : 0;
    int textureIndex = img ? ++seen[byTexture] : 0;
    std::string sel;
    if (!n->name().empty()) sel = byName + "#" + std::to_string(nameIndex);
    else if (text && !text->empty()) sel = byText + "#" + std::to_string(textIndex);
    else if (img && !img->textureLabel().empty()) sel = byTexture + "#" + std::to_string(textureIndex);
    else continue;
    eng::Node* r = stage.hitTestStage(centreOf(e_, *n));
    if (!r || !reached.insert(r).second) continue;
    out.push_back({sel, r, n->name() == "exitButton"});
  }
  return out;
}

const Monkey::Target* Monkey::pick(const std::vector<Target>& all) {
  if (all.empty()) return nullptr;
  // On a screen that has not changed for a while, try what has not been tried.
  if (unchanged_ > kStuckEvents / 3) {
    std::vector<const Target*> fresh;
    for (const auto& t : all)
      if (!tried_.count(t.selector) && !t.leaves) fresh.push_back(&t);
    if (!fresh.empty() && rng_() % 5) return fresh[rng_() % fresh.size()];
  }
  for (int attempt = 0; attempt < 4; attempt++) {
    const Target& t = all[rng_() % all.size()];
    if (!t.leaves || rng_() % 20 == 0) return &t;
  }
  return &all[rng_() % all.size()];
}

double Monkey::randomWait() {
  const uint32_t r = rng_() % 100;
  if (r < 60) return 0.05 + (rng_() % 100) / 100.0;  // up to about a second
  if (r < 90) return 1 + (rng_() % 300) / 100.0;     // a few seconds
  return 4 + (rng_() % 800) / 100.0;                 // long enough for a video or a download
}

std::string Monkey::randomText() {
  std::string t;
  const int n = rng_() % 10 == 0 ? 30 + int(rng_() % 60) : 1 + int(rng_() % 6);
  for (int i = 0; i < n; i++) t += kLetters[rng_() % std::size(kLetters)];
  return t;
}

void Monkey::plan() {
  auto all = targets();
  const Target* t = pick(all);
  auto fmt = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  const int w = e_.stage().stageWidth(), h = e_.stage().stageHeight();
  const uint32_t kind = rng_() % 100;
  if (t && kind < 35) {
    queue_.push_back("tap " + t->selector);
  } else if (t && kind < 43) {
    queue_.push_back("click " + t->selector);
  } else if (t && kind < 49) {
    queue_.push_back("hover " + t->selector);
  } else if (kind < 51) {
    queue_.push_back("leave");
  } else if (t && kind < 59) {
    queue_.push_back("drag " + t->selector + " " + std::to_string(rng_() % uint32_t(w)) + " " +
                     std::to_string(rng_() % uint32_t(h)));
  } else if (t && kind < 62) {
    queue_.push_back("press " + t->selector);
    queue_.push_back("wait " + fmt(0.3 + (rng_() % 150) / 100.0));
    queue_.push_back("release");
  } else if (kind < 67) {
    queue_.push_back("type " + quote(randomText()));
  } else if (kind < 72) {
    queue_.push_back(std::string("key ") + kKeys[rng_() % std::size(kKeys)]);
  } else if (kind < 74) {
    queue_.push_back("deactivate");
    queue_.push_back("wait " + fmt(randomWait()));
    queue_.push_back("activate");
  } else if (kind < 88) {
    queue_.push_back("wait " + fmt(randomWait()));
  } else if (kind < 96) {
    queue_.push_back("frames " + std::to_string(1 + rng_() % 6));
  } else {
    queue_.push_back("shot " + quote(shotPath_));
  }
  if (t && queue_.front().find(t->selector) != std::string::npos) tried_.insert(t->selector);
}

uint64_t Monkey::signature() {
  uint64_t h = 1469598103934665603ull;
  if (auto& f = e_.hooks().screenId) h = mix(h, f());
  for (const auto& n : allNodes(e_)) {
    if (!n->effectivelyVisible()) continue;
    h = mix(h, n->className());
    h = mix(h, n->name());
    if (const std::string* t = n->textContent()) h = mix(h, *t);
    // A clip's frame changes all the time; a picture that changes is news.
    if (auto* img = dynamic_cast<const eng::Image*>(n.get()); img && std::string(n->className()) != "Clip")
      h = mix(h, img->textureLabel());
  }
  return h;
}

void Monkey::observe() {
  const uint64_t sig = signature();
  if (sig != lastSignature_) {
    lastSignature_ = sig;
    unchanged_ = 0;
    tried_.clear();
    return;
  }
  if (++unchanged_ < kStuckEvents) return;
  auto all = targets();
  for (const auto& t : all)
    if (!t.leaves && !tried_.count(t.selector)) return;
  stuck_ = true;
  const std::string screen = e_.hooks().screenId ? e_.hooks().screenId() : std::string("none");
  std::cout << "monkey: stuck: " << screen << " has not changed in " << unchanged_ << " events, and none of its "
            << all.size() << " tappable things led anywhere\n";
}

}  // namespace drive
