// chooseMediaBackend: picks Qt Multimedia's FFmpeg backend over its GStreamer one before the first player is
// made, where this Qt has both. Qt 6.4's GStreamer video sink waits at most 300 ms for the UI thread to take
// each frame and otherwise ends the stream ("Internal data stream error") while the player still says it is
// playing, so a video froze on its first frame whenever the UI thread was busy for a moment (opening the
// viewer, a loaded machine); the FFmpeg backend decodes and paces frames on threads of its own.
//
//   chooseMediaBackend(QCoreApplication::libraryPaths());   // before any QMediaPlayer exists
//
// A backend named in QT_MEDIA_BACKEND is left as it is. UI thread, once, before Qt Multimedia is used.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren::foundation {

// The backend that was chosen ("ffmpeg"), or an empty text when Qt's own choice stands.
QString chooseMediaBackend(const QStringList& pluginRoots);

}  // namespace halvoren::foundation
