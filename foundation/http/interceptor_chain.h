// InterceptorChain: one run of a request through a client's interceptors and its transport.
//
// Request steps in installation order, then the dispatch, then the response steps, or the error steps for a
// failure (the transport's, a status outside 200–299, a step that threw or rejected asking for them). A
// resolve or reject ends its phase early, as Interceptor describes. While the request's cancel token is
// not cancelled each step is raced against it: cancelling ends the step's wait at once with an
// HttpException of kind cancel, which then passes the remaining error steps; the abandoned step runs on
// by itself and its outcome is dropped.
//
//   co_return co_await InterceptorChain::run(InterceptorChain(interceptors, transport, true), options);
//
// UI thread only. A chain holds shared references to everything it uses, so a run may outlive its client.
#pragma once

#include "foundation/http/http_response.h"
#include "foundation/http/http_transport.h"
#include "foundation/http/interceptor.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren::foundation {

class InterceptorChain {
 public:
  InterceptorChain(QList<std::shared_ptr<Interceptor>> interceptors, std::shared_ptr<HttpTransport> transport,
                   bool implyContentType);

  static QCoro::Task<HttpResponse> run(InterceptorChain chain, std::shared_ptr<RequestOptions> options);

 private:
  // Where a phase left the request: a response or an error, and whether the next phase's steps run.
  // (Built with parentheses: g++ 12 mishandles braced aggregates of non-trivial members in coroutines.)
  struct Outcome {
    static Outcome proceed(std::shared_ptr<RequestOptions> options) {
      return Outcome(std::move(options), std::nullopt, std::nullopt, true);
    }
    static Outcome respond(HttpResponse response, bool runFollowingSteps) {
      return Outcome(nullptr, std::move(response), std::nullopt, runFollowingSteps);
    }
    static Outcome fail(HttpException error, bool runFollowingSteps) {
      return Outcome(nullptr, std::nullopt, std::move(error), runFollowingSteps);
    }
    Outcome(std::shared_ptr<RequestOptions> o, std::optional<HttpResponse> r, std::optional<HttpException> e,
            bool follow)
        : options(std::move(o)), response(std::move(r)), error(std::move(e)), runFollowingSteps(follow) {}

    std::shared_ptr<RequestOptions> options;  // request phase: passed on to dispatch
    std::optional<HttpResponse> response;
    std::optional<HttpException> error;
    bool runFollowingSteps = true;
  };

  QCoro::Task<Outcome> requestPhase(std::shared_ptr<RequestOptions> options);
  QCoro::Task<Outcome> responsePhase(HttpResponse response);
  QCoro::Task<Outcome> errorPhase(HttpException error);

  QList<std::shared_ptr<Interceptor>> interceptors_;
  std::shared_ptr<HttpTransport> transport_;
  bool implyContentType_;
};

}  // namespace halvoren::foundation
