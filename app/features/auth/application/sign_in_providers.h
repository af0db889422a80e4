// signInRepositoryProvider: the sign-in steps' repository, built on the shared API client through the
// factories of the sign-in, password and public REST clients (which hosts and tests may replace); rebuilt
// when any of them changes and dropped when nothing holds it, so each step reads the current one when it
// sends.
//
//   auto repo = container->read(signInRepositoryProvider);
//   std::optional<api::SendOtpResponse> sent = co_await repo->sendOtp(std::move(request));
//
// UI thread only.
#pragma once

#include "app/features/auth/data/sign_in_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<SignInRepository>> signInRepositoryProvider;

}  // namespace halvoren
