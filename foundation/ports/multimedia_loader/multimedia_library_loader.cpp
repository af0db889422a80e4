#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask_queue.h"
#include "foundation/files/library_beside_this_code.h"

#include <QtCore/QLibrary>

namespace halvoren::foundation {

MultimediaLibraryLoader::MultimediaLibraryLoader(QString path) : path_(std::move(path)) {}

MultimediaLibraryLoader::MultimediaLibraryLoader(MultimediaLibraryPorts ports) : given_(std::move(ports)) {}

QString MultimediaLibraryLoader::besideThisCode() {
  return libraryBesideThisCode(QStringLiteral("halvoren_multimedia"));
}

const MultimediaLibraryPorts* MultimediaLibraryLoader::ports() {
  if (tried_) return ports_ ? &*ports_ : nullptr;
  tried_ = true;
  if (given_) {
    ports_ = std::move(given_);
    return &*ports_;
  }
  // Never unloaded: the players it makes run its code until the process ends.
  QLibrary library(path_);
  if (!library.load()) {
    debugPrint(QStringLiteral("[Multimedia] no audio or video: ") + library.errorString());
    return nullptr;
  }
  auto entry = reinterpret_cast<MultimediaLibraryEntry>(library.resolve(kMultimediaLibraryEntryName));
  if (!entry) {
    debugPrint(QStringLiteral("[Multimedia] no audio or video: ") + path_ +
               QStringLiteral(" is not this build's multimedia library"));
    return nullptr;
  }
  const MultimediaLibraryHost host{&MicrotaskQueue::current, &debugPrint};
  MultimediaLibraryPorts ports;
  entry(&host, &ports);
  if (!ports.makeAudioPlayer || !ports.makeAudioRecorder || !ports.makeVideoPlayer) {
    debugPrint(QStringLiteral("[Multimedia] no audio or video: the library gave no ports"));
    return nullptr;
  }
  ports_ = std::move(ports);
  return &*ports_;
}

}  // namespace halvoren::foundation
