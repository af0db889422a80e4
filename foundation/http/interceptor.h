// Interceptor: a step that every request of a client passes through: before it is sent (onRequest), when a
// response arrives (onResponse) and when it fails (onError).
//
// Interceptors run in the order of installation in each phase. Every step ends in exactly one of three
// ways, which its returned action says:
//   next    — pass on to the same step of the next interceptor (after the last: send, or complete);
//   resolve — complete the request with this response; the later steps of the phase do not run;
//   reject  — fail the request with this error; the later steps of the phase do not run.
// A resolve in onError turns a failure into a success. To send a request again (with fresh credentials,
// after a wait), call HttpClient::fetch with its options: the new request passes every interceptor again.
// A step that throws is treated as failing the request with the thrown error (made an HttpException of kind
// unknown unless it is one), which then passes the error steps.
//
//   class BearerInterceptor : public Interceptor {
//     QCoro::Task<RequestAction> onRequest(std::shared_ptr<RequestOptions> options) override {
//       options->headers.set(u"Authorization"_s, u"Bearer "_s + token_);
//       co_return RequestAction::next(std::move(options));
//     }
//   };
//
// UI thread only. A client keeps its interceptors alive while a step of theirs runs; a step abandoned
// because its request was cancelled keeps running to its end, and its outcome is dropped.
#pragma once

#include "foundation/http/http_exception.h"
#include "foundation/http/http_response.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <memory>
#include <variant>

namespace halvoren::foundation {

// How a request step ends.
class RequestAction {
 public:
  struct Next {
    std::shared_ptr<RequestOptions> options;
  };
  struct Resolve {
    HttpResponse response;
    bool callFollowingResponseInterceptors;
  };
  struct Reject {
    HttpException error;
    bool callFollowingErrorInterceptors;
  };

  static RequestAction next(std::shared_ptr<RequestOptions> options) {
    return RequestAction(Next{std::move(options)});
  }
  // Completes without sending; the response steps run only when asked for.
  static RequestAction resolve(HttpResponse response, bool callFollowingResponseInterceptors = false) {
    return RequestAction(Resolve{std::move(response), callFollowingResponseInterceptors});
  }
  // Fails without sending; the error steps run only when asked for.
  static RequestAction reject(HttpException error, bool callFollowingErrorInterceptors = false) {
    return RequestAction(Reject{std::move(error), callFollowingErrorInterceptors});
  }

  const std::variant<Next, Resolve, Reject>& outcome() const { return outcome_; }

 private:
  explicit RequestAction(std::variant<Next, Resolve, Reject> outcome) : outcome_(std::move(outcome)) {}
  std::variant<Next, Resolve, Reject> outcome_;
};

// How a response step ends.
class ResponseAction {
 public:
  struct Next {
    HttpResponse response;
  };
  struct Resolve {
    HttpResponse response;
  };
  struct Reject {
    HttpException error;
    bool callFollowingErrorInterceptors;
  };

  static ResponseAction next(HttpResponse response) { return ResponseAction(Next{std::move(response)}); }
  static ResponseAction resolve(HttpResponse response) {
    return ResponseAction(Resolve{std::move(response)});
  }
  // Fails the request; the error steps run only when asked for.
  static ResponseAction reject(HttpException error, bool callFollowingErrorInterceptors = false) {
    return ResponseAction(Reject{std::move(error), callFollowingErrorInterceptors});
  }

  const std::variant<Next, Resolve, Reject>& outcome() const { return outcome_; }

 private:
  explicit ResponseAction(std::variant<Next, Resolve, Reject> outcome) : outcome_(std::move(outcome)) {}
  std::variant<Next, Resolve, Reject> outcome_;
};

// How an error step ends.
class ErrorAction {
 public:
  struct Next {
    HttpException error;
  };
  struct Resolve {
    HttpResponse response;
  };
  struct Reject {
    HttpException error;
  };

  static ErrorAction next(HttpException error) { return ErrorAction(Next{std::move(error)}); }
  static ErrorAction resolve(HttpResponse response) { return ErrorAction(Resolve{std::move(response)}); }
  static ErrorAction reject(HttpException error) { return ErrorAction(Reject{std::move(error)}); }

  const std::variant<Next, Resolve, Reject>& outcome() const { return outcome_; }

 private:
  explicit ErrorAction(std::variant<Next, Resolve, Reject> outcome) : outcome_(std::move(outcome)) {}
  std::variant<Next, Resolve, Reject> outcome_;
};

class Interceptor {
 public:
  virtual ~Interceptor() = default;

  // Each default passes on unchanged.
  virtual QCoro::Task<RequestAction> onRequest(std::shared_ptr<RequestOptions> options);
  virtual QCoro::Task<ResponseAction> onResponse(HttpResponse response);
  virtual QCoro::Task<ErrorAction> onError(HttpException error);
};

}  // namespace halvoren::foundation
