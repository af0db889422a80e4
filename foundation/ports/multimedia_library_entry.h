// The entry point of the multimedia library (foundation/ports/multimedia/library): the Qt Multimedia
// implementations of the audio and video ports, built as a library of their own and opened only when one of
// them is first used, so that a start never loads Qt Multimedia and its audio and codec libraries.
//
//   auto entry = reinterpret_cast<MultimediaLibraryEntry>(library.resolve(kMultimediaLibraryEntryName));
//   MultimediaLibraryPorts ports;
//   entry(&host, &ports);                          // fills every member
//   std::shared_ptr<AudioPlayer> player = ports.makeAudioPlayer(clock);
//
// The library and the program are built together from the same sources (one build folder); the library is
// never unloaded, since the objects it makes run its code. MultimediaLibraryLoader (multimedia_loader/) opens
// it. UI thread only.
#pragma once

#include "foundation/ports/audio_player.h"
#include "foundation/ports/audio_recorder.h"
#include "foundation/ports/video_player.h"

#include <functional>
#include <memory>

namespace halvoren::foundation {

class Clock;
class MicrotaskQueue;

// What the program lends the library: its copy of foundation/async keeps queues of its own otherwise.
struct MultimediaLibraryHost {
  MicrotaskQueue* (*currentMicrotaskQueue)() = nullptr;
  void (*debugPrint)(const QString& text) = nullptr;
};

struct MultimediaLibraryPorts {
  std::function<std::shared_ptr<AudioPlayer>(std::shared_ptr<Clock> clock)> makeAudioPlayer;
  std::function<std::shared_ptr<AudioRecorder>(std::shared_ptr<Clock> clock)> makeAudioRecorder;
  std::function<std::shared_ptr<VideoPlayer>(const VideoPlaybackSource& source, std::shared_ptr<Clock> clock)>
      makeVideoPlayer;
};

using MultimediaLibraryEntry = void (*)(const MultimediaLibraryHost* host, MultimediaLibraryPorts* ports);
// Named with the layout's version: a library of another layout is not opened.
inline constexpr char kMultimediaLibraryEntryName[] = "halvoren_multimedia_ports_1";

}  // namespace halvoren::foundation
