// The session's tokens as a stream, and the signed-in user's id derived from them.
//
// authTokenChangesProvider gives the store's current tokens first, then every save and clear. The current
// user id is recomputed from the access token on each of those values: a refresh or workspace switch (both
// save tokens) recomputes it, a clear makes it none. Until the store's first read answers it is loading.
//
//   auto id = co_await ref.future(currentUserIdProvider);   // std::optional<qint64>
//
// Both are kept alive for the container's life and never fail. UI thread only.
#pragma once
#include "app/core/platform/secure/token_store.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/stream_provider.h"

namespace halvoren {

// The store's read() answer, then every value of its watch() stream, in order; never an error.
foundation::Stream<std::optional<AuthTokens>> authTokenChanges(std::shared_ptr<TokenStore> store);

QCoro::Task<std::optional<qint64>> currentUserId(foundation::Ref ref);

extern const foundation::StreamProvider<std::optional<AuthTokens>> authTokenChangesProvider;

extern const foundation::FutureProvider<std::optional<qint64>> currentUserIdProvider;

}  // namespace halvoren
