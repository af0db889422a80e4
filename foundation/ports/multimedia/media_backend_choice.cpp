#include "foundation/ports/multimedia/media_backend_choice.h"

#include <QtCore/QDir>

namespace halvoren::foundation {

namespace {

bool hasFfmpegPlugin(const QStringList& pluginRoots) {
  for (const QString& root : pluginRoots) {
    const QDir folder(root + QStringLiteral("/multimedia"));
    if (!folder.entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

}  // namespace

QString chooseMediaBackend(const QStringList& pluginRoots) {
  if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) return {};
  // Naming a backend that is not installed would leave Qt Multimedia with none at all.
  if (!hasFfmpegPlugin(pluginRoots)) return {};
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  return QStringLiteral("ffmpeg");
}

}  // namespace halvoren::foundation
