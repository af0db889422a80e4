// HeaderFileService: a FileService that sends fixed headers with every fetch of another file service (the
// map tiles' User-Agent); a header the caller gives itself wins.
//
//   auto service = std::make_shared<HeaderFileService>(plain, QMap<QString, QString>{{u"User-Agent"_s, ua}});
//
// UI thread only.
#pragma once

#include "app/core/storage/media_cache/file_service.h"

#include <memory>

namespace halvoren {

class HeaderFileService final : public FileService {
 public:
  HeaderFileService(std::shared_ptr<FileService> inner, QMap<QString, QString> headers);

  QCoro::Task<FileServiceResponse> get(QString url, QMap<QString, QString> headers,
                                       QString savePath) override;

 private:
  std::shared_ptr<FileService> inner_;
  QMap<QString, QString> headers_;
};

}  // namespace halvoren
