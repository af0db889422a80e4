#include "app/core/storage/map_tiles/header_file_service.h"

namespace halvoren {

HeaderFileService::HeaderFileService(std::shared_ptr<FileService> inner, QMap<QString, QString> headers)
    : inner_(std::move(inner)), headers_(std::move(headers)) {}

QCoro::Task<FileServiceResponse> HeaderFileService::get(QString url, QMap<QString, QString> headers,
                                                        QString savePath) {
  auto inner = inner_;
  QMap<QString, QString> all = headers_;
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) all.insert(it.key(), it.value());
  co_return co_await inner->get(std::move(url), std::move(all), std::move(savePath));
}

}  // namespace halvoren
