// FilePreviewArgs: what every opener of the file preview fills (a file bubble, a row of a chat's files tab,
// a question's attachment, a personal storage file), carried as the route's extra.
//
//   router->push(chatFilePath(chatId), std::make_shared<const FilePreviewArgs>(FilePreviewArgs{
//       .url = original, .fileName = u"report.pdf"_s, .mimeType = u"application/pdf"_s, .sizeBytes = 1200,
//       .cacheKey = mediaCacheKey(uploadId, MediaCacheVariant::file)}));
//
// A plain value; any thread.
#pragma once

#include <QtCore/QString>

#include <any>
#include <optional>

namespace halvoren {

struct FilePreviewArgs {
  QString url;                      // the authenticated download URL of the original file
  QString fileName;                 // may be empty
  QString mimeType;                 // may be empty
  qint64 sizeBytes = 0;             // 0 or less: unknown
  std::optional<QString> cacheKey;  // the URL is the key when absent
  std::optional<qint64> mediaId;
  bool operator==(const FilePreviewArgs&) const = default;
};

// The args of a route extra: a std::shared_ptr<const FilePreviewArgs> or a FilePreviewArgs value.
std::optional<FilePreviewArgs> filePreviewArgsOfExtra(const std::any& extra);

}  // namespace halvoren
