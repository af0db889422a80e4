#include "app/features/storage/domain/storage_file_open.h"

#include "app/core/utils/storage_file_extension.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString storageFileOpenKindWord(const QString& kindGroup) {
  if (kindGroup == u"IMAGE"_s) return u"image"_s;
  if (kindGroup == u"VIDEO"_s) return u"video"_s;
  if (kindGroup == u"VOICE"_s) return u"voice"_s;
  if (kindGroup == u"FILE"_s) return u"file"_s;
  return u"media"_s;
}

}  // namespace

StorageOpenMode storageOpenModeOf(const QString& kindGroup) {
  if (kindGroup == u"IMAGE"_s || kindGroup == u"VIDEO"_s) return StorageOpenMode::gallery;
  if (kindGroup == u"VOICE"_s || kindGroup == u"FILE"_s) return StorageOpenMode::filePreview;
  return StorageOpenMode::none;
}

QString storageFileDisplayName(const api::UserStorageFileResponse& file) {
  if (file.fileName) {
    const QString trimmed = file.fileName->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  QString name = storageFileOpenKindWord(file.kindGroup) + u'-' + QString::number(file.mediaUploadId);
  const QString extension = storageFileExtension(file.contentType);
  if (!extension.isEmpty()) name += u'.' + extension;
  return name;
}

}  // namespace halvoren
