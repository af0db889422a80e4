#include "app/core/api/workspace_claim_interceptor.h"

#include "app/core/api/repeat_request.h"
#include "app/core/errors/envelope_readers.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ErrorAction;
using foundation::HttpException;

WorkspaceClaimInterceptor::WorkspaceClaimInterceptor(std::weak_ptr<foundation::HttpClient> client,
                                                     Reselect reselectWorkspace)
    : client_(std::move(client)), reselectWorkspace_(std::move(reselectWorkspace)) {}

QCoro::Task<ErrorAction> WorkspaceClaimInterceptor::onError(HttpException error) {
  if (!error.response()) co_return ErrorAction::next(std::move(error));
  if (extractErrorCode(*error.response()) != u"WORKSPACE.NOT_SELECTED"_s)
    co_return ErrorAction::next(std::move(error));
  const auto request = error.requestOptions();
  if (request->extra.isTrue(QString::fromLatin1(retriedMarker)))
    co_return ErrorAction::next(std::move(error));

  const bool claimed = co_await reselectOnce(generation_);
  if (!claimed) co_return ErrorAction::next(std::move(error));

  auto client = client_.lock();
  if (!client) co_return ErrorAction::next(std::move(error));
  std::optional<HttpException> retryError;
  try {
    foundation::HttpResponse repeated =
        co_await repeatRequest(client, request, QString::fromLatin1(retriedMarker));
    co_return ErrorAction::resolve(std::move(repeated));
  } catch (const HttpException& e) {
    retryError = e;
  }
  co_return ErrorAction::reject(*retryError);
}

QCoro::Task<bool> WorkspaceClaimInterceptor::reselectOnce(int seenGeneration) {
  // The guard releases the lock also when the re-selection throws.
  auto guard = co_await lock_.lock();
  if (seenGeneration < generation_) co_return lastResult_;
  lastResult_ = co_await reselectWorkspace_();
  ++generation_;
  co_return lastResult_;
}

}  // namespace halvoren
