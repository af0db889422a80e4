// UpdateChannel: the kind of installation that can update itself, and its key in the release manifest.
//
//   for (UpdateChannel c : allUpdateChannels()) manifestKeyOf(c);   // "android-site", "linux-appimage"
//
// Plain values; any thread. Which channel the running installation is on: installedUpdateChannel.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

enum class UpdateChannel { androidSite, linuxAppImage };

inline QList<UpdateChannel> allUpdateChannels() {
  return {UpdateChannel::androidSite, UpdateChannel::linuxAppImage};
}

inline QString manifestKeyOf(UpdateChannel channel) {
  return channel == UpdateChannel::androidSite ? QStringLiteral("android-site")
                                               : QStringLiteral("linux-appimage");
}

// The Android channel compares build numbers and needs "versionCode"; the AppImage one compares version
// texts.
inline bool requiresVersionCode(UpdateChannel channel) { return channel == UpdateChannel::androidSite; }

}  // namespace halvoren
