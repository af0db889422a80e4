// A small real video for the local backend's demo chats, drawn by the backend (nothing is downloaded and
// no encoder is needed): an AVI of Motion-JPEG frames — a ball crossing a changing sky — which GStreamer
// (avidemux, jpegdec) and so Qt Multimedia play, and its first frame as the poster.
//
//   const DemoVideo video = demoVideo();
//   media.bytes = video.avi;          // video/x-msvideo
//   poster.bytes = video.posterPng;   // image/png
//
// Empty bytes when this Qt has no JPEG writer. Test equipment; pure, any thread.
#pragma once

#include <QtCore/QByteArray>

namespace halvoren::testing {

struct DemoVideo {
  QByteArray avi;
  QByteArray posterPng;
  int width = 0;
  int height = 0;
  int durationMs = 0;
};

DemoVideo demoVideo();

}  // namespace halvoren::testing
