// TokenStore: where the session's AuthTokens live; tokenStoreProvider hands the one live instance around.
//
// read() answers the current tokens (none when signed out) and never fails; save() and clear() never fail
// toward their caller either. watch() tells of every save (the new tokens) and clear (none), nothing else.
//
//   auto store = ref.watch(tokenStoreProvider);
//   std::optional<AuthTokens> tokens = co_await store->read();
//
// main overrides tokenStoreProvider with its SecureTokenStore. UI thread only.
#pragma once
#include <memory>
#include <optional>
#include "app/core/platform/secure/auth_tokens.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

namespace halvoren {

class TokenStore {
 public:
  virtual ~TokenStore() = default;
  virtual QCoro::Task<std::optional<AuthTokens>> read() = 0;
  virtual QCoro::Task<> save(AuthTokens tokens) = 0;
  virtual QCoro::Task<> clear() = 0;
  virtual foundation::Stream<std::optional<AuthTokens>> watch() = 0;
};

extern const foundation::Provider<std::shared_ptr<TokenStore>> tokenStoreProvider;

}  // namespace halvoren
