// Private cache folders: folders that only this user can list, read or write, for the media caches.
//
// The caches hold chat photos and their indexes hold signed URLs; on a machine shared by several users they
// must live where nobody else can read them or plant files first. ensurePrivateDirectory() creates a missing
// folder with owner-only permissions (0700), or accepts an existing one only when it is a real folder (not a
// link) owned by this user that nobody else can write; one that others can only read is narrowed to 0700.
// Files in them are narrowed to 0600 with foundation::makeFilePrivate. choosePrivateCacheDirectory() falls
// back to a fresh folder of its own (made under an unguessable name) when the preferred one cannot be
// trusted.
//
//   QString base = choosePrivateCacheDirectory(cacheLocation + u"/media"_s, QDir::tempPath());
//   if (base.isEmpty()) … run without a disk cache …
//
// Any thread. On Windows the per-user profile folders are private already: there only existence is checked.
#pragma once

#include "foundation/files/private_files.h"

#include <QtCore/QString>

namespace halvoren {

// Creates `path` (parents with ordinary permissions) when missing; true when it is now a folder private to
// `ownerId` as described above.
bool ensurePrivateDirectory(const QString& path, uint ownerId = foundation::processUserId());

// `preferred` when ensurePrivateDirectory accepts it; else a new private folder under `fallbackParent`, used
// for this run; empty when neither can be had.
QString choosePrivateCacheDirectory(const QString& preferred, const QString& fallbackParent,
                                    uint ownerId = foundation::processUserId());

}  // namespace halvoren
