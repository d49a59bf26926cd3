#pragma once
// FFmpeg's libraries, opened when a video is first played instead of by the program loader at
// start: they bring over a hundred shared libraries with them, and nothing but video playback
// needs them. FFmpeg's headers still give the types, macros and inline functions; the functions
// themselves are called through the table below.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace platform {

// Every FFmpeg function the video code calls, with the library that has it.
#define PLATFORM_FFMPEG_FUNCTIONS(X)                                                            \
  X(avutil, av_log_set_level)                                                                  \
  X(avutil, av_frame_alloc)                                                                    \
  X(avutil, av_frame_free)                                                                     \
  X(avutil, av_frame_unref)                                                                    \
  X(avutil, av_frame_move_ref)                                                                 \
  X(avutil, av_channel_layout_default)                                                         \
  X(avutil, av_channel_layout_copy)                                                            \
  X(avutil, av_channel_layout_uninit)                                                          \
  X(swresample, swr_alloc_set_opts2)                                                           \
  X(swresample, swr_init)                                                                      \
  X(swresample, swr_free)                                                                      \
  X(swresample, swr_get_out_samples)                                                           \
  X(swresample, swr_convert)                                                                   \
  X(swscale, sws_getCachedContext)                                                             \
  X(swscale, sws_setColorspaceDetails)                                                         \
  X(swscale, sws_getCoefficients)                                                              \
  X(swscale, sws_scale)                                                                        \
  X(swscale, sws_freeContext)                                                                  \
  X(avcodec, avcodec_find_decoder)                                                             \
  X(avcodec, avcodec_alloc_context3)                                                           \
  X(avcodec, avcodec_parameters_to_context)                                                    \
  X(avcodec, avcodec_open2)                                                                    \
  X(avcodec, avcodec_free_context)                                                             \
  X(avcodec, avcodec_send_packet)                                                              \
  X(avcodec, avcodec_receive_frame)                                                            \
  X(avcodec, avcodec_flush_buffers)                                                            \
  X(avcodec, av_packet_alloc)                                                                  \
  X(avcodec, av_packet_free)                                                                   \
  X(avcodec, av_packet_unref)                                                                  \
  X(avformat, avformat_open_input)                                                             \
  X(avformat, avformat_find_stream_info)                                                       \
  X(avformat, avformat_close_input)                                                            \
  X(avformat, av_find_best_stream)                                                             \
  X(avformat, av_guess_frame_rate)                                                             \
  X(avformat, av_read_frame)                                                                   \
  X(avformat, av_seek_frame)

// The five libraries opened by name and the functions looked up in them. Nothing may be called
// unless loaded(): a library or a function that could not be found leaves it false.
class FFmpeg {
 public:
  // File names of the libraries, in load order.
  struct Names {
    std::string avutil, swresample, swscale, avcodec, avformat;
  };
  // The sonames of the major versions of the headers this build was compiled with.
  static Names sonames();
  // Those libraries, loaded once, by whichever thread asks first.
  static const FFmpeg& shared();

  // Loads them; once loaded, FFmpeg's log is silenced. What is opened is never closed: some
  // of the libraries FFmpeg pulls in lose what they allocated when loaded if they are unloaded.
  explicit FFmpeg(const Names& names);

  bool loaded() const { return loaded_; }

#define PLATFORM_FFMPEG_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
  PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_POINTER)
#undef PLATFORM_FFMPEG_POINTER

 private:
  bool loaded_ = false;
};

}  // namespace platform
