// Video decoding and the stream's virtual-clock playback, read back through the numbered
// pictures of a video made at test time.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ffmpeg.h"
#include "platform/video.h"
#include "tests/engine/video_media.h"

using namespace platform;
using namespace mediatest;

namespace {

struct VideoStreamTest : ::testing::Test {
  void SetUp() override {
    path = numberedVideo();
    ASSERT_FALSE(path.empty()) << "ffmpeg could not make the test video";
  }
  // A stream on the engine's clock, brought up to date every frame, opened and settled.
  std::unique_ptr<VideoStream>& open(bool autoplay) {
    stream = std::make_unique<VideoStream>(path);
    stream->onEnd = [this] { ends++; };
    if (autoplay) stream->play();
    ticker = engine.frames().onFrame(nullptr, [this](double) {
      if (stream) stream->update();
    });
    settle(engine);
    return stream;
  }
  static int shown(const VideoStream& s) { return s.picture() ? frameNumberOf(s.picture()->image) : -1; }

  eng::Engine engine{logicOnly()};
  std::unique_ptr<VideoStream> stream;
  std::shared_ptr<eng::FrameListener> ticker;
  std::string path;
  int ends = 0;
};

}  // namespace

TEST_F(VideoStreamTest, DecoderGivesEveryPictureInOrderAndTheSound) {
  VideoDecoder dec;
  ASSERT_TRUE(dec.open(path, true));
  EXPECT_EQ(dec.width(), 320);
  EXPECT_EQ(dec.height(), 240);
  EXPECT_NEAR(dec.duration(), 2.0, 0.05);
  EXPECT_NEAR(dec.frameRate(), 24.0, 1e-6);
  ASSERT_TRUE(dec.hasAudio());

  VideoFrame pic;
  AudioBlock sound;
  int pictures = 0;
  size_t samples = 0;
  for (;;) {
    auto r = dec.decode(pic, sound);
    if (r == VideoDecoder::Result::End) break;
    ASSERT_NE(r, VideoDecoder::Result::Error);
    if (r == VideoDecoder::Result::Sound) {
      samples += sound.samples.size() / 2;
      continue;
    }
    // B-frames come out of the decoder in presentation order, each showing its own number.
    EXPECT_NEAR(pic.pts, pictures * kFrame, 1e-3);
    EXPECT_EQ(frameNumberOf(pic.image), pictures);
    EXPECT_EQ(pic.image.rgba[3], 255);
    pictures++;
  }
  EXPECT_EQ(pictures, kFrames);
  EXPECT_NEAR(double(samples) / VideoDecoder::kAudioRate, 2.0, 0.1);
}

TEST_F(VideoStreamTest, ReadyWithTheFirstPictureThenPlaysToTheEndOnVirtualTime) {
  auto& s = open(true);
  ASSERT_TRUE(s->ready());
  EXPECT_EQ(shown(*s), 0);
  EXPECT_NEAR(s->duration(), 2.0, 0.05);
  EXPECT_TRUE(s->playing());

  // Times chosen on, just before and just after picture boundaries.
  double t = 0;
  for (double until : {0.5, 1.0, 1.25, 1.5}) {
    play(engine, until - t);
    t = until;
    SCOPED_TRACE(until);
    EXPECT_NEAR(s->position(), until, 1e-3);
    EXPECT_EQ(shown(*s), int(std::floor(until * kFps + 1e-6)));
  }
  // A big step at once still lands on the right picture.
  engine.advance(0.3);
  settle(engine);
  EXPECT_EQ(shown(*s), int(std::floor(1.8 * kFps + 1e-6)));

  play(engine, 1.0);
  EXPECT_TRUE(s->ended());
  EXPECT_FALSE(s->playing());
  EXPECT_DOUBLE_EQ(s->position(), s->duration());
  EXPECT_EQ(shown(*s), kFrames - 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(engine.jobsInFlight(), 0);

  // Playing an ended video starts it from the beginning.
  s->play();
  settle(engine);
  play(engine, 0.25);
  EXPECT_TRUE(s->playing());
  EXPECT_NEAR(s->position(), 0.25, 1e-3);
  EXPECT_EQ(shown(*s), 6);
}

TEST_F(VideoStreamTest, PauseHoldsAndSeekMovesPositionAndPicture) {
  auto& s = open(true);
  play(engine, 0.5);
  s->pause();
  play(engine, 0.5);
  EXPECT_FALSE(s->playing());
  EXPECT_NEAR(s->position(), 0.5, 1e-3);
  EXPECT_EQ(shown(*s), 12);

  struct Case {
    double to, position;
    int picture;
  };
  // Forward across a keyframe, back to before one, beyond the end, before the start.
  const Case cases[] = {{1.3, 1.3, 31}, {0.2, 0.2, 4}, {1.0, 1.0, 24}, {5.0, s->duration(), kFrames - 1},
                        {-1.0, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    s->seek(c.to);
    settle(engine);
    EXPECT_NEAR(s->position(), c.position, 1e-3);
    EXPECT_EQ(shown(*s), c.picture);
    EXPECT_FALSE(s->playing());
  }

  // Playing goes on from the sought position.
  s->seek(1.0);
  s->play();
  play(engine, 0.5);
  EXPECT_NEAR(s->position(), 1.5, 1e-3);
  EXPECT_EQ(shown(*s), 36);
}

TEST_F(VideoStreamTest, SeeksInQuickSuccessionEndOnTheLastOne) {
  auto& s = open(false);
  for (double t : {0.3, 1.7, 0.9, 1.45}) s->seek(t);
  settle(engine);
  EXPECT_NEAR(s->position(), 1.45, 1e-3);
  EXPECT_EQ(shown(*s), 34);
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

TEST_F(VideoStreamTest, UnreadableFilesFailWithoutAPicture) {
  fs::path junk = scratchDir() / "not-a-video.mp4";
  std::ofstream(junk) << "this is text, not a video";
  for (std::string p : {(scratchDir() / "missing.mp4").string(), junk.string(), std::string()}) {
    SCOPED_TRACE(p);
    int failures = 0;
    VideoStream s(p);
    s.onFailed = [&] { failures++; };
    s.play();
    settle(engine);
    play(engine, 0.2);
    s.seek(1.0);
    settle(engine);
    EXPECT_TRUE(s.failed());
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(s.playing());
    EXPECT_EQ(s.picture(), nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(engine.jobsInFlight(), 0);
  }
}

// Without FFmpeg's libraries (or with libraries that lack its functions) a good video fails
// to open as an unreadable one does, and the decoder stays safe to use and to destroy.
TEST_F(VideoStreamTest, WithoutTheLibrariesAGoodVideoFailsToOpen) {
  FFmpeg::Names missing = FFmpeg::sonames();
  missing.avformat = "libquorvel-no-such-library.so.1";
  const std::string avutil = FFmpeg::sonames().avutil;
  const FFmpeg::Names wrong{avutil, avutil, avutil, avutil, avutil};  // no codec functions
  for (const FFmpeg::Names& names : {missing, wrong}) {
    SCOPED_TRACE(names.avformat);
    FFmpeg libraries(names);
    EXPECT_FALSE(libraries.loaded());
    VideoDecoder dec(libraries);
    for (int attempt = 0; attempt < 2; attempt++) EXPECT_FALSE(dec.open(path, true));
    EXPECT_FALSE(dec.isOpen());
    VideoFrame pic;
    AudioBlock sound;
    std::vector<AudioBlock> sounds;
    EXPECT_EQ(dec.decode(pic, sound), VideoDecoder::Result::Error);
    EXPECT_FALSE(dec.seek(1.0, pic, sounds));
    dec.close();
  }
  // The libraries of this build's headers are there, and the same file opens with them.
  EXPECT_TRUE(FFmpeg::shared().loaded());
  VideoDecoder dec;
  EXPECT_TRUE(dec.open(path, true));
}

TEST_F(VideoStreamTest, DeletingAStreamWithWorkInFlightClosesItsJobs) {
  {
    VideoStream opening(path);  // still opening
  }
  EXPECT_EQ(engine.jobsInFlight(), 0);
  auto& s = open(true);
  engine.advance(0.5);  // a picture is now waited for
  s->seek(1.5);         // and a seek
  EXPECT_GT(engine.jobsInFlight(), 0);
  s.reset();
  EXPECT_EQ(engine.jobsInFlight(), 0);
  settle(engine);  // posts of the deleted stream do nothing
}

TEST_F(VideoStreamTest, ACallbackMayDeleteItsStream) {
  auto& s = open(true);
  s->onEnd = [&] { s.reset(); };
  play(engine, 2.5);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(engine.jobsInFlight(), 0);
}
