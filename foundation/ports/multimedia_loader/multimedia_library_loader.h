// MultimediaLibraryLoader: opens the multimedia library (multimedia_library_entry.h) the first time its ports
// are asked for, and keeps it open for the life of the process; shared by the forwarding audio and video ports.
//
//   auto loader = std::make_shared<MultimediaLibraryLoader>(MultimediaLibraryLoader::besideThisCode());
//   if (const MultimediaLibraryPorts* ports = loader->ports()) player = ports->makeAudioPlayer(clock);
//
// A library that is missing, does not load or has no entry of this layout gives no ports: one line on the
// debug console says why, and the ports then behave as on a platform without audio and video (playback
// fails, recording is refused, videos show their posters). It is tried once. UI thread only.
#pragma once

#include "foundation/ports/multimedia_library_entry.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

class MultimediaLibraryLoader {
 public:
  explicit MultimediaLibraryLoader(QString path);
  // Ports at hand instead of a library (tests): "opened" on the first call like the library.
  explicit MultimediaLibraryLoader(MultimediaLibraryPorts ports);

  // The library in the folder of the binary holding this code (libraryBesideThisCode), where the build puts it.
  static QString besideThisCode();

  // Opens the library on the first call; none when it could not be opened.
  const MultimediaLibraryPorts* ports();
  // Whether an open was tried (a start must not try one).
  bool opened() const { return tried_; }
  const QString& path() const { return path_; }

 private:
  QString path_;
  std::optional<MultimediaLibraryPorts> given_;
  bool tried_ = false;
  std::optional<MultimediaLibraryPorts> ports_;
};

}  // namespace halvoren::foundation
