// TransferWatchdog: the time-outs and the cancel token of one HTTP exchange, shared by every transport.
//
// The exchange moves through three phases, and each phase has its own limit, measured on the injected clock:
//   connecting — from the start until the connection is up: the transport reports connected() when the
//                request head has been written (QNetworkReply::requestSent), the first body bytes went out
//                (uploadProgress) or anything of the response arrived. Name lookup, TCP and TLS set-up, and
//                waiting for a free connection to the host all count here. Over the limit: connectionTimeout.
//   sending    — only for a request with a body: from connected until the whole body is written; the limit
//                applies to each stall, so it restarts with every upload progress. Over: sendTimeout.
//   receiving  — from the end of the request until the reply is complete; the limit applies to each silence,
//                so it restarts with everything that arrives (status line and headers, body bytes).
//                Over: receiveTimeout.
// A limit of none means no limit. Cancelling the request's token aborts at once with kind cancel.
//
//   TransferWatchdog dog(clock, request, [this](TransportError e) { fail(std::move(e)); });
//   dog.start();  …  dog.connected(); dog.requestComplete(); dog.responseProgress();  …  dog.finish();
//
// UI thread only. `onAbort` runs at most once, as the last thing the watchdog does, so it may destroy the
// watchdog. Nothing fires after finish() or destruction.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/http/cancel_token.h"
#include "foundation/http/http_transport.h"

#include <functional>
#include <optional>

namespace halvoren::foundation {

class Clock;

class TransferWatchdog {
 public:
  using AbortHandler = std::function<void(TransportError)>;
  enum class Phase { idle, connecting, sending, receiving, finished };

  TransferWatchdog(Clock& clock, const TransportRequest& request, AbortHandler onAbort);
  TransferWatchdog(const TransferWatchdog&) = delete;
  TransferWatchdog& operator=(const TransferWatchdog&) = delete;

  // Arms the connect limit and listens to the cancel token (already cancelled: aborts at once).
  void start();
  void connected();
  void uploadProgress();
  void requestComplete();
  void responseProgress();
  void finish();

  Phase phase() const { return phase_; }
  // The time-out kind of the current phase, for a transport's own time-out report.
  HttpErrorKind timeoutKind() const;

 private:
  void enter(Phase phase);
  void arm();
  void abort(TransportError error);

  Clock& clock_;
  std::optional<Duration> connectTimeout_;
  std::optional<Duration> sendTimeout_;
  std::optional<Duration> receiveTimeout_;
  std::optional<CancelToken> cancelToken_;
  bool hasBody_;
  AbortHandler onAbort_;
  Phase phase_ = Phase::idle;
  Timer timer_;
  CancelToken::Registration cancelRegistration_;
};

// The message of a cancelled request: "The request was cancelled", plus ": <reason>" when there is one.
QString cancelMessage(const std::optional<CancelToken>& token);

}  // namespace halvoren::foundation
