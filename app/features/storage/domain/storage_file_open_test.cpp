#include "app/features/storage/domain/storage_file_open.h"
#include "app/features/storage/domain/storage_media_url.h"

#include "app/core/utils/storage_file_extension.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::UserStorageFileResponse storedFile(qint64 id, const QString& kindGroup, const QString& type,
                                        std::optional<QString> name = std::nullopt) {
  api::UserStorageFileResponse file;
  file.mediaUploadId = id;
  file.kind = u"CHAT_FILE"_s;
  file.kindGroup = kindGroup;
  file.contentType = type;
  file.sizeBytes = 1000;
  file.fileName = std::move(name);
  return file;
}

TEST(StorageFileOpenTest, KindGroupsOpenInTheGalleryThePreviewOrNotAtAll) {
  const std::pair<QString, StorageOpenMode> cases[] = {
      {u"IMAGE"_s, StorageOpenMode::gallery},     {u"VIDEO"_s, StorageOpenMode::gallery},
      {u"VOICE"_s, StorageOpenMode::filePreview}, {u"FILE"_s, StorageOpenMode::filePreview},
      {u"STICKER"_s, StorageOpenMode::none},      {u"image"_s, StorageOpenMode::none},
      {QString(), StorageOpenMode::none},
  };
  for (const auto& [group, mode] : cases) EXPECT_EQ(storageOpenModeOf(group), mode) << group.toStdString();
}

TEST(StorageFileOpenTest, ExtensionsComeFromShortPlainSubtypes) {
  const std::pair<QString, QString> cases[] = {
      {u"image/jpeg"_s, u"jpeg"_s},
      {u"audio/x-m4a"_s, u"m4a"_s},
      {u"text/plain; charset=utf-8"_s, u"plain"_s},
      {u"IMAGE/PNG"_s, u"png"_s},
      {u"audio/ mp3 "_s, u"mp3"_s},
      {u"video/quicktime"_s, QString()},  // nine letters
      {u"image/svg+xml"_s, QString()},
      {u"application"_s, QString()},
      {u"application/"_s, QString()},
      {u"application/x-"_s, QString()},
      {u"application/octet-stream"_s, QString()},
      {QString(), QString()},
  };
  for (const auto& [type, extension] : cases)
    EXPECT_EQ(storageFileExtension(type), extension) << type.toStdString();
}

TEST(StorageFileOpenTest, NamelessFilesAreNamedAfterTheirKindIdAndExtension) {
  const std::pair<api::UserStorageFileResponse, QString> cases[] = {
      {storedFile(42, u"VOICE"_s, u"audio/ogg"_s), u"voice-42.ogg"_s},
      {storedFile(42, u"VOICE"_s, u"application/octet-stream"_s), u"voice-42"_s},
      {storedFile(7, u"IMAGE"_s, u"image/jpeg"_s), u"image-7.jpeg"_s},
      {storedFile(8, u"VIDEO"_s, u"video/quicktime"_s), u"video-8"_s},
      {storedFile(9, u"FILE"_s, u"application/pdf"_s), u"file-9.pdf"_s},
      {storedFile(10, u"STICKER"_s, u"image/webp"_s), u"media-10.webp"_s},
      {storedFile(11, u"FILE"_s, u"application/pdf"_s, u"  Report.pdf "_s), u"Report.pdf"_s},
      {storedFile(12, u"FILE"_s, u"application/pdf"_s, u"   "_s), u"file-12.pdf"_s},
      {storedFile(13, u"FILE"_s, u"text/plain"_s, QString()), u"file-13.plain"_s},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(storageFileDisplayName(file), name) << name.toStdString();
}

TEST(StorageFileOpenTest, OriginalsAreOnTheRestHostsOwnMediaPath) {
  EXPECT_EQ(StorageMediaProxy(u"https://api.example"_s).original(42),
            u"https://api.example/api/v1/media/own/42/original"_s);
  EXPECT_EQ(StorageMediaProxy(u"http://127.0.0.1:8080/"_s).original(7),
            u"http://127.0.0.1:8080/api/v1/media/own/7/original"_s);
}

}  // namespace
}  // namespace halvoren
