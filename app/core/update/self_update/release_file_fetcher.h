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
// its "content-length" or no body at all; with a ReleaseTooLargeError for one larger than the limit (a
// declared length over it ends the exchange before the first byte is written, a streamed body as its bytes
// pass it). UI thread only; the file must stay open until the task ends.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/cancel_token.h"
#include "foundation/http/http_client.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <memory>

namespace halvoren {

// A release file larger than the fetcher's limit: the same file would pass it again.
class ReleaseTooLargeError : public Error {
 public:
  using Error::Error;
};

struct FetchedRelease {
  qint64 received = 0;
  qint64 total = -1;  // the "content-length", -1 when the reply gave none
  QString sha256;     // lower-case hex of the bytes written
};

class ReleaseFileFetcher {
 public:
  // An AppImage of the client is about 150 MB; a host that sends far more is not sending a release.
  static constexpr qint64 kMaxReleaseBytes = 1024LL * 1024 * 1024;

  explicit ReleaseFileFetcher(std::shared_ptr<foundation::HttpClient> cdn, qint64 maxBytes = kMaxReleaseBytes)
      : cdn_(std::move(cdn)), maxBytes_(maxBytes) {}

  QCoro::Task<FetchedRelease> fetch(QUrl url, QFile* out, foundation::CancelToken cancel,
                                    foundation::ProgressCallback onProgress);

 private:
  std::shared_ptr<foundation::HttpClient> cdn_;
  qint64 maxBytes_;
};

}  // namespace halvoren
