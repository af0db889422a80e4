// passwordResetRepositoryProvider: the password reset calls, built on the shared API client through the
// password API factory (which hosts and tests may replace); rebuilt when either changes and dropped when
// nothing holds it. The sign-in's recovery screens and the settings' security screen both read it.
//
//   auto repo = ref.watch(passwordResetRepositoryProvider);
//   co_await repo->cancel();
//
// UI thread only.
#pragma once

#include "app/features/auth/data/password_reset_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<PasswordResetRepository>> passwordResetRepositoryProvider;

}  // namespace halvoren
