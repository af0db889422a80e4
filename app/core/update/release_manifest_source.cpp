#include "app/core/update/release_manifest_source.h"

#include "app/core/update/release_manifest.h"

namespace halvoren {

QCoro::Task<QString> CdnReleaseManifestSource::fetchRaw() {
  auto cdn = cdn_;  // the client stays alive while the request runs
  auto options = cdn->compose(QStringLiteral("GET"), QString::fromLatin1(kPath));
  options->responseType = foundation::ResponseType::plain;
  options->maxResponseBytes = kMaxBytes;
  const foundation::HttpResponse response = co_await cdn->fetch(options);
  const QString* text = response.data.text();
  if (!text || text->trimmed().isEmpty())
    throw ReleaseManifestFormatException(QStringLiteral("release manifest body is empty"));
  co_return QString(*text);
}

}  // namespace halvoren
