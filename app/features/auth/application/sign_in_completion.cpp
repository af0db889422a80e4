#include "app/features/auth/application/sign_in_completion.h"

#include "app/core/platform/secure/token_store.h"
#include "app/core/session/login_landing.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <chrono>

namespace halvoren {

AuthTokens absoluteAuthTokens(const api::AuthTokens& tokens, foundation::DateTime receivedAt) {
  return AuthTokens{tokens.accessToken, tokens.refreshToken,
                    receivedAt + std::chrono::seconds(tokens.accessExpiresIn),
                    receivedAt + std::chrono::seconds(tokens.refreshExpiresIn)};
}

QCoro::Task<> completeSignIn(foundation::ProviderContainer* container, api::AuthTokens tokens) {
  const foundation::DateTime now = container->read(foundation::clockProvider)->now();
  auto store = container->read(tokenStoreProvider);
  co_await store->save(absoluteAuthTokens(tokens, now));
  if (container->isDisposed()) co_return;
  co_await resolveAuthStateAfterLogin(container);
}

}  // namespace halvoren
