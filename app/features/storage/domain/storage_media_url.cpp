#include "app/features/storage/domain/storage_media_url.h"

namespace halvoren {

using namespace Qt::StringLiterals;

StorageMediaProxy::StorageMediaProxy(QString baseUrl) : baseUrl_(std::move(baseUrl)) {
  while (baseUrl_.endsWith(u'/')) baseUrl_.chop(1);
}

QString StorageMediaProxy::original(qint64 mediaUploadId) const {
  return baseUrl_ + u"/api/v1/media/own/"_s + QString::number(mediaUploadId) + u"/original"_s;
}

}  // namespace halvoren
