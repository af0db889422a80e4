// The common end of every sign-in path that yields session tokens (code, password, service login, reset
// confirmation, account restore): the tokens go into the token store with absolute expiries, then the session
// state is resolved so that the router's redirect can land the user.
//
//   const api::AuthTokens& fromServer = reply.data->data.tokens.value();
//   co_await completeSignIn(container, fromServer);          // saved, session state set
//   AuthTokens stored = absoluteAuthTokens(fromServer, clock->now());   // what is saved, for tests
//
// Expiries are the reply's local arrival time (the container's clockProvider) plus the lifetimes in seconds.
// completeSignIn never fails towards its caller for a workspace problem (resolveAuthStateAfterLogin lands the
// user without a workspace at worst); a broken token store or container may throw. UI thread only; the
// container must outlive the call.
#pragma once

#include "app/core/platform/secure/auth_tokens.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"

namespace halvoren {

// The stored form of a token reply received at `receivedAt`.
AuthTokens absoluteAuthTokens(const api::AuthTokens& tokens, foundation::DateTime receivedAt);

// Saves `tokens` (taking "now" from the container's clock) and awaits resolveAuthStateAfterLogin.
QCoro::Task<> completeSignIn(foundation::ProviderContainer* container, api::AuthTokens tokens);

}  // namespace halvoren
