#include "foundation/http/interceptor_chain.h"

#include "foundation/async/completer.h"
#include "foundation/async/spawn.h"
#include "foundation/http/request_dispatcher.h"
#include "foundation/http/transfer_watchdog.h"

namespace halvoren::foundation {

namespace {

bool isCancelled(const RequestOptions& options) {
  return options.cancelToken && options.cancelToken->isCancelled();
}

HttpException cancelled(const std::shared_ptr<RequestOptions>& options) {
  return HttpException(HttpErrorKind::cancel, options, std::nullopt, nullptr,
                       cancelMessage(options->cancelToken));
}

template <typename T>
QCoro::Task<> settleInto(QCoro::Task<T> step, Completer<T> outcome, std::shared_ptr<Interceptor> keepAlive) {
  std::exception_ptr failure;
  try {
    outcome.tryComplete(co_await std::move(step));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) outcome.tryCompleteError(failure);
  keepAlive.reset();
}

// Awaits an interceptor's step, or fails with kind cancel as soon as the request's token is cancelled.
template <typename T>
QCoro::Task<T> unlessCancelled(QCoro::Task<T> step, std::shared_ptr<RequestOptions> options,
                               std::shared_ptr<Interceptor> interceptor) {
  if (!options->cancelToken) co_return co_await std::move(step);
  Completer<T> outcome;
  spawn(settleInto(std::move(step), outcome, std::move(interceptor)), QStringLiteral("[http]"));
  auto registration = options->cancelToken->onCancel([outcome, options]() mutable {
    outcome.tryCompleteError(std::make_exception_ptr(cancelled(options)));
  });
  co_return co_await outcome.future();
}

}  // namespace

InterceptorChain::InterceptorChain(QList<std::shared_ptr<Interceptor>> interceptors,
                                   std::shared_ptr<HttpTransport> transport, bool implyContentType)
    : interceptors_(std::move(interceptors)),
      transport_(std::move(transport)),
      implyContentType_(implyContentType) {}

QCoro::Task<HttpResponse> InterceptorChain::run(InterceptorChain chain,
                                                std::shared_ptr<RequestOptions> options) {
  if (chain.implyContentType_ && !options->contentType()) {
    if (auto implied = options->body.impliedContentType()) options->setContentType(implied);
  }

  Outcome outcome = co_await chain.requestPhase(std::move(options));
  std::optional<HttpResponse> response = std::move(outcome.response);
  std::optional<HttpException> error = std::move(outcome.error);
  bool runResponseSteps = outcome.runFollowingSteps;
  bool runErrorSteps = outcome.runFollowingSteps;

  if (outcome.options) {
    std::exception_ptr failure;
    try {
      response = co_await RequestDispatcher::dispatch(chain.transport_, outcome.options);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) error = toHttpException(failure, outcome.options);
    runResponseSteps = runErrorSteps = true;
  }

  if (response && runResponseSteps) {
    Outcome after = co_await chain.responsePhase(std::move(*response));
    response = std::move(after.response);
    error = std::move(after.error);
    runErrorSteps = after.runFollowingSteps;
  }
  if (error && runErrorSteps) {
    Outcome after = co_await chain.errorPhase(std::move(*error));
    response = std::move(after.response);
    error = std::move(after.error);
  }
  if (response) co_return std::move(*response);
  throw std::move(*error);
}

QCoro::Task<InterceptorChain::Outcome> InterceptorChain::requestPhase(
    std::shared_ptr<RequestOptions> options) {
  for (const auto& interceptor : interceptors_) {
    if (isCancelled(*options)) co_return Outcome::fail(cancelled(options), true);
    std::optional<RequestAction> action;
    std::exception_ptr thrown;
    try {
      action = co_await unlessCancelled(interceptor->onRequest(options), options, interceptor);
    } catch (...) {
      thrown = std::current_exception();
    }
    if (thrown) co_return Outcome::fail(toHttpException(thrown, options), true);

    const auto& outcome = action->outcome();
    if (const auto* next = std::get_if<RequestAction::Next>(&outcome)) {
      if (next->options) options = next->options;
    } else if (const auto* resolved = std::get_if<RequestAction::Resolve>(&outcome)) {
      co_return Outcome::respond(resolved->response, resolved->callFollowingResponseInterceptors);
    } else {
      const auto& rejected = std::get<RequestAction::Reject>(outcome);
      co_return Outcome::fail(rejected.error, rejected.callFollowingErrorInterceptors);
    }
  }
  if (isCancelled(*options)) co_return Outcome::fail(cancelled(options), true);
  co_return Outcome::proceed(std::move(options));
}

QCoro::Task<InterceptorChain::Outcome> InterceptorChain::responsePhase(HttpResponse response) {
  for (const auto& interceptor : interceptors_) {
    const auto options = response.requestOptions;
    if (options && isCancelled(*options)) co_return Outcome::fail(cancelled(options), true);
    std::optional<ResponseAction> action;
    std::exception_ptr thrown;
    try {
      if (options) {
        action = co_await unlessCancelled(interceptor->onResponse(response), options, interceptor);
      } else {
        action = co_await interceptor->onResponse(response);
      }
    } catch (...) {
      thrown = std::current_exception();
    }
    if (thrown) co_return Outcome::fail(toHttpException(thrown, options), true);

    const auto& outcome = action->outcome();
    if (const auto* next = std::get_if<ResponseAction::Next>(&outcome)) {
      response = next->response;
    } else if (const auto* resolved = std::get_if<ResponseAction::Resolve>(&outcome)) {
      co_return Outcome::respond(resolved->response, false);
    } else {
      const auto& rejected = std::get<ResponseAction::Reject>(outcome);
      co_return Outcome::fail(rejected.error, rejected.callFollowingErrorInterceptors);
    }
  }
  co_return Outcome::respond(std::move(response), false);
}

QCoro::Task<InterceptorChain::Outcome> InterceptorChain::errorPhase(HttpException error) {
  for (const auto& interceptor : interceptors_) {
    const auto options = error.requestOptions();
    // Once cancelled, the remaining steps see the cancellation (and are no longer raced against it).
    if (options && error.kind() != HttpErrorKind::cancel && isCancelled(*options)) error = cancelled(options);
    std::optional<ErrorAction> action;
    std::exception_ptr thrown;
    try {
      if (options && error.kind() != HttpErrorKind::cancel) {
        action = co_await unlessCancelled(interceptor->onError(error), options, interceptor);
      } else {
        action = co_await interceptor->onError(error);
      }
    } catch (...) {
      thrown = std::current_exception();
    }
    if (thrown) {
      // A step that throws passes its own failure on, as if it had called next with it.
      error = toHttpException(thrown, options);
      continue;
    }

    const auto& outcome = action->outcome();
    if (const auto* next = std::get_if<ErrorAction::Next>(&outcome)) {
      error = next->error;
    } else if (const auto* resolved = std::get_if<ErrorAction::Resolve>(&outcome)) {
      co_return Outcome::respond(resolved->response, false);
    } else {
      co_return Outcome::fail(std::get<ErrorAction::Reject>(outcome).error, false);
    }
  }
  co_return Outcome::fail(std::move(error), false);
}

}  // namespace halvoren::foundation
