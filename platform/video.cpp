#include "platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "platform/ffmpeg.h"

namespace platform {

namespace {
// Frames within this distance of the clock count as due; keeps millisecond clocks and
// rational frame times from disagreeing by a rounding error.
constexpr double kEps = 1e-4;
}  // namespace

// ---------------------------------------------------------------------------------------------
// VideoDecoder

struct VideoDecoder::Impl {
  const FFmpeg* ff = nullptr;  // the libraries, from the first open on
  AVFormatContext* fmt = nullptr;
  AVCodecContext* vctx = nullptr;
  AVCodecContext* actx = nullptr;
  AVStream* vst = nullptr;
  AVStream* ast = nullptr;
  SwsContext* sws = nullptr;
  SwrContext* swr = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* aframe = nullptr;
  AVPacket* pkt = nullptr;
  int swsFormat = -1, swsW = 0, swsH = 0, swsSpace = -1, swsRange = -1;
  double start = 0;  // seconds of the first picture in stream time
  double fps = 25, duration = 0;
  double lastPts = 0, lastDur = 0;
  // While seeking: pictures before this time that nothing refers to are not decoded at all.
  double skipBefore = -1;
  bool eofSent = false, videoDone = false, audioDone = false;

  enum class Step { Video, Audio, End };

  ~Impl() { close(); }

  void close() {
    if (!ff || !ff->loaded()) return;  // nothing was ever opened
    ff->sws_freeContext(sws);
    sws = nullptr;
    ff->swr_free(&swr);
    ff->avcodec_free_context(&vctx);
    ff->avcodec_free_context(&actx);
    if (fmt) ff->avformat_close_input(&fmt);
    ff->av_frame_free(&frame);
    ff->av_frame_free(&aframe);
    ff->av_packet_free(&pkt);
    vst = ast = nullptr;
    swsFormat = -1;
    eofSent = videoDone = audioDone = false;
  }

  AVCodecContext* openCodec(AVStream* st, int threads) const {
    const AVCodec* codec = ff->avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = ff->avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    if (ff->avcodec_parameters_to_context(ctx, st->codecpar) < 0) {
      ff->avcodec_free_context(&ctx);
      return nullptr;
    }
    ctx->pkt_timebase = st->time_base;
    if (threads > 0) ctx->thread_count = threads;
    if (ff->avcodec_open2(ctx, codec, nullptr) < 0) {
      ff->avcodec_free_context(&ctx);
      return nullptr;
    }
    return ctx;
  }

  bool openAudio() {
    actx = openCodec(ast, 1);
    if (!actx) return false;
    AVChannelLayout in{};
    if (actx->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || actx->ch_layout.nb_channels == 0)
      ff->av_channel_layout_default(&in, std::max(1, actx->ch_layout.nb_channels));
    else
      ff->av_channel_layout_copy(&in, &actx->ch_layout);
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    int r = ff->swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, kAudioRate, &in,
                                    actx->sample_fmt, actx->sample_rate, 0, nullptr);
    ff->av_channel_layout_uninit(&in);
    if (r < 0 || ff->swr_init(swr) < 0) {
      ff->swr_free(&swr);
      ff->avcodec_free_context(&actx);
      return false;
    }
    return true;
  }

  double frameTime(const AVFrame* f, AVStream* st) const {
    int64_t ts = f->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f->pts;
    if (ts == AV_NOPTS_VALUE) return -1;
    return double(ts) * av_q2d(st->time_base) - start;
  }

  // The next decoded picture (in `frame`) or block of sound (in `aframe`), or the end.
  Step step() {
    bool idle = false;
    for (;;) {
      if (vctx && !videoDone) {
        int r = ff->avcodec_receive_frame(vctx, frame);
        if (r == 0) return Step::Video;
        if (r != AVERROR(EAGAIN)) videoDone = true;  // end, or a stream beyond repair
      }
      if (actx && !audioDone) {
        int r = ff->avcodec_receive_frame(actx, aframe);
        if (r == 0) return Step::Audio;
        if (r != AVERROR(EAGAIN)) audioDone = true;
      }
      if (eofSent) {
        if ((videoDone && (!actx || audioDone)) || idle) return Step::End;
        idle = true;  // flushed decoders never wait for input; a second empty round ends it
        continue;
      }
      int r = ff->av_read_frame(fmt, pkt);
      if (r < 0) {
        ff->avcodec_send_packet(vctx, nullptr);
        if (actx) ff->avcodec_send_packet(actx, nullptr);
        eofSent = true;
        continue;
      }
      if (pkt->stream_index == vst->index) {
        if (skipBefore >= 0) {
          double t = pkt->pts == AV_NOPTS_VALUE ? skipBefore : double(pkt->pts) * av_q2d(vst->time_base) - start;
          vctx->skip_frame = t < skipBefore ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        }
        ff->avcodec_send_packet(vctx, pkt);
      }
      else if (actx && pkt->stream_index == ast->index)
        ff->avcodec_send_packet(actx, pkt);
      ff->av_packet_unref(pkt);
    }
  }

  void times(const AVFrame* f, double& pts, double& dur) {
    pts = frameTime(f, vst);
    if (pts < 0 && lastDur > 0) pts = lastPts + lastDur;
    if (pts < 0) pts = 0;
    dur = f->pkt_duration > 0 ? double(f->pkt_duration) * av_q2d(vst->time_base) : 1.0 / fps;
    lastPts = pts;
    lastDur = dur;
  }

  void convert(const AVFrame* f, eng::PixelImage& img) {
    int w = f->width, h = f->height;
    if (!sws || f->format != swsFormat || w != swsW || h != swsH || f->colorspace != swsSpace ||
        f->color_range != swsRange) {
      sws = ff->sws_getCachedContext(sws, w, h, AVPixelFormat(f->format), w, h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
      swsFormat = f->format;
      swsW = w;
      swsH = h;
      swsSpace = f->colorspace;
      swsRange = f->color_range;
      if (sws) {
        int cs = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
        ff->sws_setColorspaceDetails(sws, ff->sws_getCoefficients(cs),
                                     f->color_range == AVCOL_RANGE_JPEG,
                                     ff->sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
      }
    }
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    if (!sws) {
      std::fill(img.rgba.begin(), img.rgba.end(), 0);
      img.opaque = false;
      return;
    }
    uint8_t* dst[4] = {img.rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {w * 4, 0, 0, 0};
    ff->sws_scale(sws, f->data, f->linesize, 0, h, dst, stride);
    img.opaque = true;  // RGBA from YUV: alpha 255 everywhere
  }

  // Converts the sound in `aframe`; false when nothing came out.
  bool convertAudio(AudioBlock& out) {
    double pts = frameTime(aframe, ast);
    int maxOut = ff->swr_get_out_samples(swr, aframe->nb_samples);
    if (maxOut <= 0) return false;
    out.samples.resize(size_t(maxOut) * 2);
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.samples.data())};
    int got = ff->swr_convert(swr, dst, maxOut,
                              const_cast<const uint8_t**>(aframe->extended_data), aframe->nb_samples);
    if (got <= 0) return false;
    out.samples.resize(size_t(got) * 2);
    out.pts = pts < 0 ? 0 : pts;
    return true;
  }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::VideoDecoder(const FFmpeg& libraries) : VideoDecoder() { impl_->ff = &libraries; }
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, bool withAudio) {
  close();
  Impl& d = *impl_;
  if (!d.ff) d.ff = &FFmpeg::shared();
  if (!d.ff->loaded()) return false;  // as if the file could not be read
  if (d.ff->avformat_open_input(&d.fmt, path.c_str(), nullptr, nullptr) != 0) {
    d.fmt = nullptr;
    return false;
  }
  if (d.ff->avformat_find_stream_info(d.fmt, nullptr) < 0) {
    close();
    return false;
  }
  int vi = d.ff->av_find_best_stream(d.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (vi < 0) {
    close();
    return false;
  }
  d.vst = d.fmt->streams[vi];
  // A few threads: enough for HD pictures in real time, few enough for several videos at once.
  d.vctx = d.openCodec(d.vst, std::clamp(int(std::thread::hardware_concurrency()), 1, 4));
  if (!d.vctx) {
    close();
    return false;
  }
  if (withAudio) {
    int ai = d.ff->av_find_best_stream(d.fmt, AVMEDIA_TYPE_AUDIO, -1, vi, nullptr, 0);
    if (ai >= 0) {
      d.ast = d.fmt->streams[ai];
      if (!d.openAudio()) d.ast = nullptr;
    }
  }
  d.frame = d.ff->av_frame_alloc();
  d.aframe = d.ff->av_frame_alloc();
  d.pkt = d.ff->av_packet_alloc();
  AVRational rate = d.ff->av_guess_frame_rate(d.fmt, d.vst, nullptr);
  d.fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  d.start = d.vst->start_time != AV_NOPTS_VALUE ? double(d.vst->start_time) * av_q2d(d.vst->time_base) : 0;
  if (d.fmt->duration != AV_NOPTS_VALUE && d.fmt->duration > 0)
    d.duration = double(d.fmt->duration) / AV_TIME_BASE;
  else if (d.vst->duration != AV_NOPTS_VALUE && d.vst->duration > 0)
    d.duration = double(d.vst->duration) * av_q2d(d.vst->time_base);
  else
    d.duration = 0;
  d.lastPts = d.lastDur = 0;
  return true;
}

void VideoDecoder::close() { impl_->close(); }
bool VideoDecoder::isOpen() const { return impl_->vctx != nullptr; }
int VideoDecoder::width() const { return impl_->vctx ? impl_->vctx->width : 0; }
int VideoDecoder::height() const { return impl_->vctx ? impl_->vctx->height : 0; }
double VideoDecoder::duration() const { return impl_->duration; }
double VideoDecoder::frameRate() const { return impl_->fps; }
bool VideoDecoder::hasAudio() const { return impl_->actx != nullptr; }

VideoDecoder::Result VideoDecoder::decode(VideoFrame& picture, AudioBlock& sound, bool convert) {
  Impl& d = *impl_;
  if (!d.vctx) return Result::Error;
  for (;;) {
    switch (d.step()) {
      case Impl::Step::Video:
        d.times(d.frame, picture.pts, picture.duration);
        if (convert) d.convert(d.frame, picture.image);
        d.ff->av_frame_unref(d.frame);
        return Result::Picture;
      case Impl::Step::Audio: {
        bool got = d.convertAudio(sound);
        d.ff->av_frame_unref(d.aframe);
        if (got) return Result::Sound;
        break;
      }
      case Impl::Step::End:
        return Result::End;
    }
  }
}

bool VideoDecoder::seek(double seconds, VideoFrame& picture, std::vector<AudioBlock>& sounds) {
  Impl& d = *impl_;
  if (!d.vctx) return false;
  double tb = av_q2d(d.vst->time_base);
  int64_t ts = int64_t((std::max(0.0, seconds) + d.start) / tb);
  if (d.ff->av_seek_frame(d.fmt, d.vst->index, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
      d.ff->av_seek_frame(d.fmt, d.vst->index, int64_t(d.start / tb), AVSEEK_FLAG_BACKWARD) < 0)
    return false;
  d.ff->avcodec_flush_buffers(d.vctx);
  if (d.actx) {
    d.ff->avcodec_flush_buffers(d.actx);
    d.ff->swr_init(d.swr);  // drops the resampler's buffered tail
  }
  d.eofSent = d.videoDone = d.audioDone = false;
  d.lastPts = d.lastDur = 0;

  // Decode forward without converting until the picture covering the target; the one before
  // it is held in case the target lies beyond the last picture.
  AVFrame* held = d.ff->av_frame_alloc();
  bool haveHeld = false, found = false;
  // A few pictures' margin: the one covering the target is always decoded.
  d.skipBefore = seconds - 3.0 / d.fps;
  double heldPts = 0, heldDur = 0;
  while (!found) {
    Impl::Step s = d.step();
    if (s == Impl::Step::End) break;
    if (s == Impl::Step::Audio) {
      AudioBlock b;
      if (d.convertAudio(b)) {
        double end = b.pts + double(b.samples.size() / 2) / kAudioRate;
        if (end > seconds) {
          if (b.pts < seconds) {
            size_t skip = std::min(b.samples.size() / 2, size_t((seconds - b.pts) * kAudioRate));
            b.samples.erase(b.samples.begin(), b.samples.begin() + ptrdiff_t(skip * 2));
            b.pts = seconds;
          }
          sounds.push_back(std::move(b));
        }
      }
      d.ff->av_frame_unref(d.aframe);
      continue;
    }
    double pts, dur;
    d.times(d.frame, pts, dur);
    if (pts + dur > seconds + kEps) {
      picture.pts = pts;
      picture.duration = dur;
      d.convert(d.frame, picture.image);
      d.ff->av_frame_unref(d.frame);
      found = true;
    } else {
      d.ff->av_frame_unref(held);
      d.ff->av_frame_move_ref(held, d.frame);
      haveHeld = true;
      heldPts = pts;
      heldDur = dur;
    }
  }
  if (!found && haveHeld) {
    picture.pts = heldPts;
    picture.duration = heldDur;
    d.convert(held, picture.image);
    found = true;
  }
  d.ff->av_frame_free(&held);
  d.skipBefore = -1;
  d.vctx->skip_frame = AVDISCARD_DEFAULT;
  return found;
}

// ---------------------------------------------------------------------------------------------
// VideoStream

struct VideoStream::Shared {
  std::mutex m;
  std::condition_variable cv;
  eng::Engine* engine = nullptr;
  VideoStream* owner = nullptr;  // read and cleared on the UI thread only
  std::string path;
  Settings settings;
  bool withAudio = false;

  // Written by the decoding thread before it reports the opening.
  int width = 0, height = 0;
  double duration = 0;
  bool hasAudio = false;

  bool quit = false;
  bool eof = false;
  std::deque<VideoFramePtr> queue;
  std::vector<VideoFramePtr> pool;
  uint64_t serial = 0;
  bool seekPending = false;
  double seekTarget = 0;

  // Engine jobs this stream holds open; each is closed exactly once, by whoever clears it.
  bool openJob = false, seekJob = false, demandJob = false;
  double wantPos = 0;  // virtual clock: the position whose picture the UI waits for

  // Sound handed to the device callback.
  std::deque<AudioBlock> audio;
  size_t audioOffset = 0;  // samples of audio.front() already played
  double audioPts = 0;     // time of the next sample to be played
  uint64_t callbackTicks = 0;
  double callbackSpan = 0;  // seconds of sound one callback hands out

  double audioBuffered() const {
    size_t n = 0;
    for (auto& b : audio) n += b.samples.size() / 2;
    return double(n - std::min(n, audioOffset)) / VideoDecoder::kAudioRate;
  }

  VideoFramePtr takeFrame() {
    if (pool.empty()) return std::make_shared<VideoFrame>();
    auto f = std::move(pool.back());
    pool.pop_back();
    f->seekResult = false;
    return f;
  }
  void clearQueue() {
    for (auto& f : queue) pool.push_back(std::move(f));
    queue.clear();
  }
};

namespace {

using SharedPtr = std::shared_ptr<VideoStream::Shared>;

// Posts fn (with the stream, if it still exists) to the UI thread, then closes one job: the
// post is queued before the count drops, so a driver that saw zero jobs finds it.
void postAndFinish(const SharedPtr& s, std::function<void(VideoStream&)> fn, bool finishJob) {
  std::weak_ptr<VideoStream::Shared> weak = s;
  s->engine->post([weak, fn = std::move(fn)] {
    auto sp = weak.lock();
    if (sp && sp->owner) fn(*sp->owner);
  });
  if (finishJob) s->engine->jobFinished();
}

// Called with the lock held after the queue or eof changed: a waiting virtual clock is served
// once a picture beyond the wanted position (or the end) is there.
bool demandMet(VideoStream::Shared& s) {
  if (!s.demandJob) return false;
  bool met = s.eof || (!s.queue.empty() && s.queue.back()->pts > s.wantPos + kEps);
  if (met) s.demandJob = false;
  return met;
}

void decodeLoop(SharedPtr s) {
  VideoDecoder dec;
  bool opened = dec.open(s->path, s->withAudio);
  std::unique_lock<std::mutex> lock(s->m);
  if (s->quit) return;
  if (!opened) {
    bool finish = s->openJob;
    s->openJob = false;
    lock.unlock();
    postAndFinish(s, [](VideoStream& v) { v.handleFailed(); }, finish);
    return;
  }
  s->width = dec.width();
  s->height = dec.height();
  s->duration = dec.duration();
  s->hasAudio = dec.hasAudio();

  const size_t cap = size_t(std::max(2, s->settings.queueFrames));
  bool reported = false;  // the opening (ready or failed) has been told
  VideoFramePtr frame;
  AudioBlock sound;
  // Tells the UI thread what changed; called with the lock held, returns with it released.
  auto report = [&](bool seekDone) {
    bool first = !reported, failed = false;
    bool finishOpen = false, finishSeek = false;
    if (first) {
      reported = true;
      finishOpen = s->openJob;
      s->openJob = false;
      failed = s->queue.empty();  // ended before its first picture
    }
    if (seekDone) {
      finishSeek = s->seekJob;
      s->seekJob = false;
    }
    bool finishDemand = demandMet(*s);
    lock.unlock();
    if (first && failed)
      postAndFinish(s, [](VideoStream& v) { v.handleFailed(); }, finishOpen);
    else if (first)
      postAndFinish(s, [](VideoStream& v) { v.handleReady(); }, finishOpen);
    if (seekDone || finishDemand) {
      postAndFinish(s, [](VideoStream& v) { v.update(); }, finishSeek);
      if (finishDemand) s->engine->jobFinished();
    }
  };

  for (;;) {
    // Wait while enough is decoded: pictures queued and (if the video has sound) sound enough
    // to keep the device busy; a hard limit holds a video whose sound ended early.
    s->cv.wait(lock, [&] {
      if (s->quit || s->seekPending) return true;
      if (s->eof) return false;
      if (!reported) return true;
      if (s->queue.size() >= cap * 3) return false;
      bool picturesLow = s->queue.size() < cap;
      bool soundLow = s->hasAudio && s->audioBuffered() < 0.3;
      return picturesLow || soundLow;
    });
    if (s->quit) return;
    if (!frame) frame = s->takeFrame();
    uint64_t serial = s->serial;

    if (s->seekPending) {
      double target = s->seekTarget;
      s->seekPending = false;
      lock.unlock();
      std::vector<AudioBlock> sounds;
      bool ok = dec.seek(target, *frame, sounds);
      lock.lock();
      if (s->quit) return;
      if (s->serial != serial || s->seekPending) continue;  // overtaken by a newer seek
      s->clearQueue();
      s->audio.clear();
      s->audioOffset = 0;
      s->audioPts = target;
      for (auto& b : sounds) s->audio.push_back(std::move(b));
      s->eof = !ok;
      if (ok) {
        frame->serial = serial;
        frame->seekResult = true;
        s->queue.push_back(std::move(frame));
      }
      report(true);
      lock.lock();
      continue;
    }

    lock.unlock();
    VideoDecoder::Result r = dec.decode(*frame, sound);
    lock.lock();
    if (s->quit) return;
    if (s->serial != serial || s->seekPending) continue;  // a seek came in: this one is stale
    if (r == VideoDecoder::Result::Sound) {
      s->audio.push_back(std::move(sound));
      sound = AudioBlock();
      continue;
    }
    if (r == VideoDecoder::Result::Picture) {
      frame->serial = serial;
      // A virtual clock waiting beyond this picture does not need the ones before it.
      if (s->demandJob && frame->pts <= s->wantPos + kEps) s->clearQueue();
      s->queue.push_back(std::move(frame));
    } else {
      s->eof = true;
    }
    report(false);
    lock.lock();
  }
}

void audioCallback(void* user, Uint8* out, int len) {
  auto* s = static_cast<VideoStream::Shared*>(user);
  std::memset(out, 0, size_t(len));
  auto* dst = reinterpret_cast<int16_t*>(out);
  size_t want = size_t(len) / 4;  // stereo 16-bit frames
  std::lock_guard<std::mutex> lock(s->m);
  size_t done = 0;
  while (done < want && !s->audio.empty()) {
    AudioBlock& b = s->audio.front();
    if (s->audioOffset == 0) s->audioPts = b.pts;
    size_t avail = b.samples.size() / 2 - s->audioOffset;
    size_t n = std::min(avail, want - done);
    std::memcpy(dst + done * 2, b.samples.data() + s->audioOffset * 2, n * 4);
    done += n;
    s->audioOffset += n;
    s->audioPts += double(n) / VideoDecoder::kAudioRate;
    if (s->audioOffset >= b.samples.size() / 2) {
      s->audio.pop_front();
      s->audioOffset = 0;
    }
  }
  s->callbackTicks = SDL_GetPerformanceCounter();
  s->callbackSpan = double(want) / VideoDecoder::kAudioRate;
  s->cv.notify_one();  // the decoder may be waiting for the sound to run low
}

}  // namespace

VideoStream::Settings VideoStream::defaultSettings() {
  Settings s;
  if (eng::Engine::exists()) {
    const auto& o = eng::engine().options();
    s.virtualClock = o.virtualTime;
    // A clock that does not run in real time cannot drive a sound device.
    s.audio = !o.virtualAudio && !o.virtualTime;
  }
  return s;
}

VideoStream::VideoStream(std::string path, Settings s)
    : path_(std::move(path)), settings_(s), shared_(std::make_shared<Shared>()) {
  shared_->engine = &eng::engine();
  shared_->owner = this;
  shared_->path = path_;
  shared_->settings = s;
  shared_->withAudio = s.audio && !s.virtualClock;
  shared_->openJob = true;
  shared_->engine->jobStarted();
  thread_ = std::thread(decodeLoop, shared_);
}

VideoStream::~VideoStream() {
  *alive_ = false;
  closeAudio();
  int open = 0;
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->quit = true;
    shared_->owner = nullptr;
    open = int(shared_->openJob) + int(shared_->seekJob) + int(shared_->demandJob);
    shared_->openJob = shared_->seekJob = shared_->demandJob = false;
  }
  shared_->cv.notify_all();
  if (thread_.joinable()) thread_.join();
  for (int i = 0; i < open; i++) shared_->engine->jobFinished();
}

double VideoStream::clockNow() const {
  if (settings_.virtualClock) return eng::engine().timers().nowMs() / 1000.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void VideoStream::setClock(double pos) {
  clockBase_ = pos;
  clockStart_ = clockNow();
}

double VideoStream::position() const {
  if (!playing_) return clockBase_;
  double p;
  if (audioClock_) {
    std::lock_guard<std::mutex> lock(shared_->m);
    p = shared_->audioPts;
    if (shared_->callbackTicks) {
      // The device plays the block handed out at the last callback; interpolate within it.
      double since = double(SDL_GetPerformanceCounter() - shared_->callbackTicks) /
                     double(SDL_GetPerformanceFrequency());
      p = p - shared_->callbackSpan + std::min(since, shared_->callbackSpan);
    }
  } else {
    p = clockBase_ + (clockNow() - clockStart_);
  }
  if (duration_ > 0) p = std::min(p, duration_);
  return std::max(0.0, p);
}

void VideoStream::openAudio() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    sdlAudioInit_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = VideoDecoder::kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audioCallback;
  want.userdata = shared_.get();
  // A device of its own, apart from the mixer's; SDL converts if the hardware differs.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audioDevice_) {
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
    return;
  }
  audioClock_ = true;
}

void VideoStream::closeAudio() {
  if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);  // waits for a running callback
  audioDevice_ = 0;
  audioClock_ = false;
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudioInit_ = false;
}

void VideoStream::handleReady() {
  if (ready_ || failed_) return;
  bool hasAudio;
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    width_ = shared_->width;
    height_ = shared_->height;
    duration_ = shared_->duration;
    hasAudio = shared_->hasAudio;
  }
  ready_ = true;
  if (hasAudio && settings_.audio && !settings_.virtualClock) openAudio();
  auto alive = alive_;
  update();
  if (!*alive) return;
  if (wantPlay_) play();
  if (onReady) {
    auto cb = onReady;  // a copy: the stream may be deleted inside
    cb();
  }
}

void VideoStream::handleFailed() {
  if (ready_ || failed_) return;
  failed_ = true;
  wantPlay_ = false;
  if (onFailed) {
    auto cb = onFailed;
    cb();
  }
}

void VideoStream::play() {
  if (failed_) return;
  if (!ready_) {
    wantPlay_ = true;
    return;
  }
  if (playing_) return;
  if (ended_ || (duration_ > 0 && clockBase_ >= duration_ - kEps)) seek(0);
  ended_ = false;
  playing_ = true;
  setClock(clockBase_);
  if (audioDevice_) SDL_PauseAudioDevice(audioDevice_, 0);
}

void VideoStream::pause() {
  wantPlay_ = false;
  if (!playing_) return;
  double p = position();
  playing_ = false;
  clockBase_ = p;
  if (audioDevice_) SDL_PauseAudioDevice(audioDevice_, 1);
}

void VideoStream::seek(double seconds) {
  if (failed_) return;
  if (seconds < 0 || seconds != seconds) seconds = 0;
  if (duration_ > 0) seconds = std::min(seconds, duration_);
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->serial++;
    shared_->seekPending = true;
    shared_->seekTarget = seconds;
    shared_->clearQueue();
    shared_->eof = false;
    shared_->audio.clear();
    shared_->audioOffset = 0;
    shared_->audioPts = seconds;
    shared_->callbackTicks = 0;
    if (!shared_->seekJob) {
      shared_->seekJob = true;
      shared_->engine->jobStarted();
    }
  }
  shared_->cv.notify_one();
  ended_ = false;
  setClock(seconds);
  if (audioDevice_) audioClock_ = true;
}

bool VideoStream::update() {
  if (!ready_) return false;
  double pos = position();
  bool reachedEnd = playing_ && duration_ > 0 && pos >= duration_ - kEps;
  bool switchClock = false, drainedEnd = false;
  VideoFramePtr newest;
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    auto& q = shared_->queue;
    while (!q.empty()) {
      VideoFramePtr& f = q.front();
      bool stale = f->serial != shared_->serial;
      bool due = f->seekResult || f->pts <= pos + kEps || (!current_ && !newest);
      if (!stale && !due) break;
      if (stale) {
        shared_->pool.push_back(std::move(f));
      } else {
        if (newest) shared_->pool.push_back(std::move(newest));
        newest = std::move(f);
        newest->seekResult = false;
      }
      q.pop_front();
    }
    bool drained = shared_->eof && q.empty();
    if (settings_.virtualClock && playing_ && !shared_->eof && q.empty() && !shared_->seekPending) {
      // The picture for this position is not decoded yet: wait for it as an engine job.
      shared_->wantPos = pos;
      if (!shared_->demandJob) {
        shared_->demandJob = true;
        shared_->engine->jobStarted();
      }
    }
    if (newest && current_) shared_->pool.push_back(std::move(current_));
    switchClock = audioClock_ && drained && shared_->audio.empty();
    drainedEnd = drained && duration_ <= 0 && playing_ && (newest || current_) &&
                 pos >= (newest ? newest : current_)->pts + (newest ? newest : current_)->duration;
  }
  shared_->cv.notify_one();  // room in the queue
  if (switchClock) {
    // The sound ran out before the pictures: the wall clock carries on from here.
    double p = position();
    audioClock_ = false;
    setClock(p);
  }
  bool changed = newest != nullptr;
  if (changed) {
    current_ = std::move(newest);
    pictureChanges_++;
  }
  bool ending = reachedEnd || drainedEnd;
  if (ending) {
    // Stops on its last picture; the position stays at the end.
    playing_ = false;
    clockBase_ = duration_ > 0 ? duration_ : pos;
    ended_ = true;
    if (audioDevice_) SDL_PauseAudioDevice(audioDevice_, 1);
  }
  // Callbacks may delete this stream.
  auto alive = alive_;
  if (changed && onPicture) {
    auto cb = onPicture;  // a copy: the stream may be deleted inside
    cb();
  }
  if (ending && *alive && onEnd) {
    auto cb = onEnd;
    cb();
  }
  return changed;
}
}  // namespace platform
