#include "foundation/http/interceptor.h"

namespace halvoren::foundation {

QCoro::Task<RequestAction> Interceptor::onRequest(std::shared_ptr<RequestOptions> options) {
  co_return RequestAction::next(std::move(options));
}

QCoro::Task<ResponseAction> Interceptor::onResponse(HttpResponse response) {
  co_return ResponseAction::next(std::move(response));
}

QCoro::Task<ErrorAction> Interceptor::onError(HttpException error) {
  co_return ErrorAction::next(std::move(error));
}

}  // namespace halvoren::foundation
