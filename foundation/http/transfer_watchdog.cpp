#include "foundation/http/transfer_watchdog.h"
#include "foundation/async/clock.h"

namespace halvoren::foundation {

QString cancelMessage(const std::optional<CancelToken>& token) {
  QString message = QStringLiteral("The request was cancelled");
  if (token) {
    if (auto reason = token->reason()) message += QStringLiteral(": ") + *reason;
  }
  return message;
}

TransferWatchdog::TransferWatchdog(Clock& clock, const TransportRequest& request, AbortHandler onAbort)
    : clock_(clock),
      connectTimeout_(request.connectTimeout),
      sendTimeout_(request.sendTimeout),
      receiveTimeout_(request.receiveTimeout),
      cancelToken_(request.cancelToken),
      hasBody_(request.hasBody()),
      onAbort_(std::move(onAbort)) {}

void TransferWatchdog::start() {
  if (phase_ != Phase::idle) return;
  enter(Phase::connecting);
  if (!cancelToken_) return;
  if (cancelToken_->isCancelled()) {
    abort(TransportError(HttpErrorKind::cancel, cancelMessage(cancelToken_)));  // may end this object
    return;
  }
  cancelRegistration_ = cancelToken_->onCancel(
      [this] { abort(TransportError(HttpErrorKind::cancel, cancelMessage(cancelToken_))); });
}

void TransferWatchdog::connected() {
  if (phase_ == Phase::connecting) enter(Phase::sending);
}

void TransferWatchdog::uploadProgress() {
  if (phase_ == Phase::connecting) {
    enter(Phase::sending);
  } else if (phase_ == Phase::sending) {
    arm();
  }
}

void TransferWatchdog::requestComplete() {
  if (phase_ == Phase::connecting || phase_ == Phase::sending) enter(Phase::receiving);
}

void TransferWatchdog::responseProgress() {
  if (phase_ == Phase::receiving) {
    arm();
  } else if (phase_ != Phase::finished && phase_ != Phase::idle) {
    enter(Phase::receiving);
  }
}

void TransferWatchdog::finish() {
  phase_ = Phase::finished;
  timer_.cancel();
  cancelRegistration_ = CancelToken::Registration();
}

HttpErrorKind TransferWatchdog::timeoutKind() const {
  switch (phase_) {
    case Phase::idle:
    case Phase::connecting:
      return HttpErrorKind::connectionTimeout;
    case Phase::sending:
      return hasBody_ ? HttpErrorKind::sendTimeout : HttpErrorKind::connectionTimeout;
    case Phase::receiving:
    case Phase::finished:
      break;
  }
  return HttpErrorKind::receiveTimeout;
}

void TransferWatchdog::enter(Phase phase) {
  phase_ = phase;
  arm();
}

void TransferWatchdog::arm() {
  std::optional<Duration> limit;
  HttpErrorKind kind = HttpErrorKind::unknown;
  QString what;
  switch (phase_) {
    case Phase::connecting:
      limit = connectTimeout_;
      kind = HttpErrorKind::connectionTimeout;
      what = QStringLiteral("No connection within %1 ms");
      break;
    case Phase::sending:
      // Without a body there is nothing to stall on; the head is on its way.
      if (hasBody_) limit = sendTimeout_;
      kind = HttpErrorKind::sendTimeout;
      what = QStringLiteral("The request body made no progress for %1 ms");
      break;
    case Phase::receiving:
      limit = receiveTimeout_;
      kind = HttpErrorKind::receiveTimeout;
      what = QStringLiteral("No response data for %1 ms");
      break;
    case Phase::idle:
    case Phase::finished:
      break;
  }
  if (!limit || limit->count() <= 0) {
    timer_.cancel();
    return;
  }
  timer_ = clock_.singleShot(
      *limit, [this, kind, message = what.arg(limit->count())] { abort(TransportError(kind, message)); });
}

void TransferWatchdog::abort(TransportError error) {
  if (phase_ == Phase::finished) return;
  finish();
  auto handler = std::move(onAbort_);
  onAbort_ = nullptr;
  if (handler) handler(std::move(error));
}

}  // namespace halvoren::foundation
