#include "foundation/realtime/centrifugo_token_fetch.h"

#include "foundation/realtime/centrifugo_unauthorized_error.h"

namespace halvoren::foundation {

QCoro::Task<TokenFetch> fetchCentrifugoToken(std::function<QCoro::Task<QString>()> getter) {
  TokenFetch fetched;
  try {
    fetched.token = co_await getter();
  } catch (const CentrifugoUnauthorizedError&) {
    fetched.unauthorized = true;
  } catch (...) {
    fetched.failure = std::current_exception();
  }
  co_return fetched;
}

}  // namespace halvoren::foundation
