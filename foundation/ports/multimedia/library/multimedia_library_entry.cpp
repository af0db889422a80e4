#include "foundation/ports/multimedia_library_entry.h"

#include "foundation/async/follow_program.h"
#include "foundation/ports/multimedia/media_backend_choice.h"
#include "foundation/ports/multimedia/qt_audio_player.h"
#include "foundation/ports/multimedia/qt_audio_recorder.h"
#include "foundation/ports/multimedia/qt_video_player.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

namespace halvoren::foundation {
namespace {

std::shared_ptr<AudioPlayer> makeAudioPlayer(std::shared_ptr<Clock> clock) {
  return std::make_shared<QtAudioPlayer>(std::move(clock));
}

std::shared_ptr<AudioRecorder> makeAudioRecorder(std::shared_ptr<Clock> clock) {
  return std::make_shared<QtAudioRecorder>(std::move(clock));
}

std::shared_ptr<VideoPlayer> makeVideoPlayer(const VideoPlaybackSource& source,
                                             std::shared_ptr<Clock> clock) {
  return std::make_shared<QtVideoPlayer>(source, std::move(clock));
}

}  // namespace
}  // namespace halvoren::foundation

extern "C" Q_DECL_EXPORT void halvoren_multimedia_ports_1(
    const halvoren::foundation::MultimediaLibraryHost* host,
    halvoren::foundation::MultimediaLibraryPorts* ports) {
  namespace f = halvoren::foundation;
  if (host->currentMicrotaskQueue) f::followProgramMicrotasks(host->currentMicrotaskQueue);
  if (host->debugPrint) f::followProgramDebugPrint(host->debugPrint);
  f::chooseMediaBackend(QCoreApplication::libraryPaths());
  ports->makeAudioPlayer = f::makeAudioPlayer;
  ports->makeAudioRecorder = f::makeAudioRecorder;
  ports->makeVideoPlayer = f::makeVideoPlayer;
}
