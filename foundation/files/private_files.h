// Private files: folders only this user may enter and files only this user may read, for what the client
// keeps on disk (its database, queued attachments, sign-out records, its single-instance lock).
//
//   if (const QString problem = foundation::makePrivateFolder(dataFolder); !problem.isEmpty()) … refuse it …
//   foundation::makeFilePrivate(dataFolder + u"/signed-out-sessions"_s);
//
// makePrivateFolder creates a missing folder with mode 0700 at once (whatever the umask), narrows an existing
// one of this user to 0700, and refuses one that is not a folder or belongs to someone else: a folder another
// user made first could already hold files of theirs, or links to them. A link is refused unless `links` lets
// it through to a folder of this user.
//
// Any thread. On Windows the per-user profile folders carry the user's own access list already: only the
// folder's existence is checked there, and files keep their inherited access.
#pragma once

#include <QtCore/QString>

namespace halvoren::foundation {

// The effective user id of this process (0 on systems without one).
unsigned processUserId();

enum class FolderLinks { refused, followedToOwnFolder };

// Parents are made with ordinary permissions. The reason `path` cannot be a folder private to `owner`; empty
// once it is one.
QString makePrivateFolder(const QString& path, unsigned owner = processUserId(),
                          FolderLinks links = FolderLinks::refused);

// Read and write for the owner only (0600); nothing when the file is missing. False when it exists and
// could not be narrowed.
bool makeFilePrivate(const QString& path);

}  // namespace halvoren::foundation
