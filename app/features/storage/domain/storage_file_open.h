// How a stored file opens from the storage file list, and what it is called there: photos and videos open
// in the media viewer, voice messages and other files in the file preview, anything else not at all (a tap
// then checks it). A file without a name is named after its kind, its upload id and the extension of its
// type (storageFileExtension, app/core/utils/storage_file_extension.h).
//
//   storageOpenModeOf(u"VIDEO"_s);                     // StorageOpenMode::gallery
//   storageFileDisplayName(file);                      // "voice-42.ogg" for a nameless ogg voice file
//
// Pure; any thread.
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QString>

namespace halvoren {

enum class StorageOpenMode { gallery, filePreview, none };

// By the file's kind group: "IMAGE" and "VIDEO" open in the gallery, "VOICE" and "FILE" in the file preview.
StorageOpenMode storageOpenModeOf(const QString& kindGroup);

// The file's name trimmed; without one, "<kind>-<upload id>" and the type's extension when there is one.
QString storageFileDisplayName(const api::UserStorageFileResponse& file);

}  // namespace halvoren
