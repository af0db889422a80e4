// Private cache folders: folders that only this user can list, read or write, for the media caches.
//
// The caches hold chat photos and their indexes hold signed URLs; on a machine shared by several users they
// must live where nobody else can read them or plant files first. ensurePrivateDirectory() creates a missing
// folder with owner-only permissions (0700), or accepts an existing one only when it is a real folder (not a
// link) owned by this user that nobody else can write; one that others can only read is narrowed to 0700.
// makeFilePrivate() narrows a file to 0600. choosePrivateCacheDirectory() falls back to a fresh folder of its
// own (made under an unguessable name) when the preferred one cannot be trusted.
//
//   QString base = choosePrivateCacheDirectory(cacheLocation + u"/media"_s, QDir::tempPath(),
//   currentUserId()); if (base.isEmpty()) … run without a disk cache …
//
// Any thread. On Windows the per-user profile folders are private already: there only existence is checked.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// The effective user id of this process (0 on systems without one).
uint currentUserId();

// Creates `path` (parents with ordinary permissions) when missing; true when it is now a folder private to
// `ownerId` as described above.
bool ensurePrivateDirectory(const QString& path, uint ownerId = currentUserId());

// Read and write for the owner only; nothing when the file is missing.
void makeFilePrivate(const QString& path);

// `preferred` when ensurePrivateDirectory accepts it; else a new private folder under `fallbackParent`, used
// for this run; empty when neither can be had.
QString choosePrivateCacheDirectory(const QString& preferred, const QString& fallbackParent,
                                    uint ownerId = currentUserId());

}  // namespace halvoren
