// ReleaseFileFetcher: streams a release file from its manifest address through the content-delivery client
// into a file the caller opened, feeding a SHA-256 hash chunk by chunk alongside the writes, so the digest is
// known the moment the last byte is written and the file is never read back unverified.
//
//   ReleaseFileFetcher fetcher(container.read(cdnClientProvider));
//   FetchedRelease got = co_await fetcher.fetch(release.url, stagingFile, token, [](qint64 r, qint64 t) {…});
//   if (got.sha256 != release.sha256) …
//
// Fails with an HttpException: kind cancel once the token is cancelled (checked before each chunk), a receive
// time-out when no chunk comes within the client's receive time-out, and kind unknown for a body shorter than
// its "content-length" or no body at all. UI thread only; the file must stay open until the task ends.
#pragma once

#include "foundation/http/cancel_token.h"
#include "foundation/http/http_client.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <memory>

namespace halvoren {

struct FetchedRelease {
  qint64 received = 0;
  qint64 total = -1;  // the "content-length", -1 when the reply gave none
  QString sha256;     // lower-case hex of the bytes written
};

class ReleaseFileFetcher {
 public:
  explicit ReleaseFileFetcher(std::shared_ptr<foundation::HttpClient> cdn) : cdn_(std::move(cdn)) {}

  QCoro::Task<FetchedRelease> fetch(QUrl url, QFile* out, foundation::CancelToken cancel,
                                    foundation::ProgressCallback onProgress);

 private:
  std::shared_ptr<foundation::HttpClient> cdn_;
};

}  // namespace halvoren
