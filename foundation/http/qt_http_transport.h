// QtHttpTransport: the HttpTransport over QNetworkAccessManager.
//
// Sends exactly one exchange per send(): redirects, cookies and caching are switched off (the client
// follows redirects itself), and HTTP/1.1 is used so that QNetworkReply's signals mark the phases the
// time-outs rely on (see TransferWatchdog):
//   requestSent      — the request head is written: connected (without a body, also the end of the request);
//   uploadProgress   — body progress; sent == total ends the request (Qt always emits the first and last);
//   metaDataChanged, readyRead — response progress.
// Receive progress is counted from readyRead, since Qt throttles downloadProgress to one per 100 ms.
// At most a mebibyte of a reply's body waits in Qt for the exchange (every download and fetch alike): Qt
// reads on from the wire only as the exchange writes what waits to the sink or keeps it, so that a body that
// arrives faster than its writer takes it is held back by TCP, not in memory.
// A URL that is not http or https, or whose path has a "." or ".." segment, is refused at once
// (refusedTransportUrl) with kind unknown, before Qt sees it. A certificate error ends the exchange as
// badCertificate; network-level failures (refused, reset, host not
// found, proxy failures) as connectionError. A request body without a content type is labelled
// "application/octet-stream" rather than Qt's form-encoded default.
//
// Response headers are read as QNetworkReply gives them: a field sent several times arrives as one value
// joined with ", ".
//
//   auto transport = std::make_shared<QtHttpTransport>(clock);
//   HttpClient api(base, transport);
//
// UI thread only. The transport owns its QNetworkAccessManager and must outlive its exchanges (HttpClient's
// requests hold it by shared pointer).
#pragma once

#include "foundation/http/http_transport.h"

#include <memory>

class QNetworkAccessManager;

namespace halvoren::foundation {

class Clock;

class QtHttpTransport final : public HttpTransport {
 public:
  explicit QtHttpTransport(Clock& clock);
  ~QtHttpTransport() override;

  QCoro::Task<TransportResponse> send(TransportRequest request) override;

  // Exchanges sent and not yet answered, failed or dropped: tests wait for none before they say that nothing
  // more was asked.
  int exchangesInFlight() const { return inFlight_; }

 private:
  Clock& clock_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  int inFlight_ = 0;
};

}  // namespace halvoren::foundation
