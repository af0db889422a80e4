// ReleaseManifestSource: where the release manifest text comes from. CdnReleaseManifestSource reads
// "/downloads/release-manifest.json" from the content-delivery host; tests give their own source.
//
//   auto source = std::make_shared<CdnReleaseManifestSource>(cdnClient);
//   QString text = co_await source->fetchRaw();   // ReleaseManifestFormatException when blank
//
// A body over kMaxBytes fails as an HttpException (kind unknown) once its declared length or its bytes pass it.
// UI thread only. Transport failures pass through as foundation::HttpException.
#pragma once

#include "foundation/http/http_client.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

class ReleaseManifestSource {
 public:
  virtual ~ReleaseManifestSource() = default;
  virtual QCoro::Task<QString> fetchRaw() = 0;
};

class CdnReleaseManifestSource final : public ReleaseManifestSource {
 public:
  static constexpr const char* kPath = "/downloads/release-manifest.json";
  // A manifest names a few releases in well under a kilobyte each.
  static constexpr qint64 kMaxBytes = 256 * 1024;

  explicit CdnReleaseManifestSource(std::shared_ptr<foundation::HttpClient> cdn) : cdn_(std::move(cdn)) {}
  QCoro::Task<QString> fetchRaw() override;

 private:
  std::shared_ptr<foundation::HttpClient> cdn_;
};

}  // namespace halvoren
