// The rehearsal video of the local backend's demo chats: a 10 s WebM (VP8 picture, Vorbis sound: a quiet
// 330 Hz tone) at 320×180, 15 frames a second — a ball crossing a changing sky, with a bar growing along the
// bottom — which desktop players and both of Qt Multimedia's backends play, and its first frame as the
// poster. The file (data/demo_rehearsal.webm, 120 KiB) was made once from the frames drawn in
// chat_demo_video.cpp with GStreamer's vp8enc, vorbisenc and webmmux, so that nothing is downloaded and no
// encoder is needed to build or run the backend; the poster is drawn here from the same first frame.
//
//   const DemoVideo video = demoVideo();
//   media.bytes = video.webm;          // video/webm
//   poster.bytes = video.posterPng;    // image/png
//
// Empty bytes when the file is missing or this Qt has no PNG writer. Test equipment; pure, any thread.
#pragma once

#include <QtCore/QByteArray>

namespace halvoren::testing {

struct DemoVideo {
  QByteArray webm;
  QByteArray posterPng;
  int width = 0;
  int height = 0;
  int durationMs = 0;
};

DemoVideo demoVideo();

}  // namespace halvoren::testing
