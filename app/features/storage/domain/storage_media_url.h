// StorageMediaProxy: the address of a stored file's original on the REST host, base URL +
// "/api/v1/media/own/" + upload id + "/original". The URL carries no credential; the media cache's file
// service adds the signed-in user's authorization when it downloads it.
//
//   StorageMediaProxy proxy(environment.apiBaseUrl());
//   proxy.original(42);            // "https://api.example/api/v1/media/own/42/original"
//
// Given by storageMediaProxyProvider (storage_media_url_provider.h). A plain value; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

class StorageMediaProxy {
 public:
  // `baseUrl`: the server root without "/api/v1"; a trailing slash is dropped.
  explicit StorageMediaProxy(QString baseUrl);

  const QString& baseUrl() const { return baseUrl_; }
  QString original(qint64 mediaUploadId) const;

  bool operator==(const StorageMediaProxy&) const = default;

 private:
  QString baseUrl_;
};

}  // namespace halvoren
