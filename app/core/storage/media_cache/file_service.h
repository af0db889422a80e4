// FileService: how a CacheManager fetches a file: one GET whose successful body is written to a path the
// manager chose. Replaceable: the media and avatar caches use AuthHttpFileService (bearer token, one retry
// after 401), the storage-thumbnail cache a plain one.
//
//   FileServiceResponse r = co_await service->get(url, headers, tempPath);
//   if (r.isSuccess()) … the body is in tempPath …
//
// UI thread only.
#pragma once

#include "foundation/http/http_headers.h"

#include "foundation/async/task.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct FileServiceResponse {
  int statusCode = 0;
  foundation::HttpHeaders headers;

  bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

class FileService {
 public:
  virtual ~FileService() = default;
  // Sends GET `url` with `headers`; a 2xx body goes to `savePath`, any other status comes back without a
  // file. Transport failures throw foundation::HttpException.
  virtual QCoro::Task<FileServiceResponse> get(QString url, QMap<QString, QString> headers,
                                               QString savePath) = 0;
};

}  // namespace halvoren
