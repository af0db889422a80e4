// PasswordNudgeController: decides, once per home shell lifetime, whether to invite a user who signs in by
// SMS code to create a cloud password. A new user is first nudged on the third counted session at least three
// days after the first one, at most twice ever, at least 45 days apart; a sign-in by SMS code lifts the
// session and age rules (not the others) for the next check only. The server is asked whether a password
// exists before a prompt; a password there ends the nudging for good.
//
//   auto nudge = container.read(passwordNudgeControllerProvider);
//   if (co_await nudge->registerSessionAndCheck()) { … after 2 s, showPasswordNudgeSheet(this) … }
//   nudge->markPriorityAfterCodeLogin();   // the code screen, after a sign-in that went straight in
//
// registerSessionAndCheck never throws for a failed status request (it answers false and stores nothing
// more); a database failure does reach the caller. Holds no state; the container must outlive a running
// check. UI thread only.
#pragma once

#include "app/features/password_nudge/data/password_nudge_store.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class PasswordNudgeController {
 public:
  static constexpr qint64 kCooldownMs = 3'888'000'000;  // 45 days
  static constexpr qint64 kMinAgeMs = 259'200'000;      // 3 days
  static constexpr qint64 kMinSessions = 3;
  static constexpr qint64 kMaxPrompts = 2;

  explicit PasswordNudgeController(foundation::Ref& ref);

  // Counts this session and answers whether to show the nudge now (the prompt is then already recorded).
  QCoro::Task<bool> registerSessionAndCheck();
  QCoro::Task<> markDone();
  QCoro::Task<> markPriorityAfterCodeLogin();

 private:
  // The server's "a password exists"; none when the request failed.
  QCoro::Task<std::optional<bool>> hasPassword();

  foundation::ProviderContainer* container_;
  std::shared_ptr<PasswordNudgeStore> store_;
  std::shared_ptr<foundation::Clock> clock_;
};

extern const foundation::Provider<std::shared_ptr<PasswordNudgeController>> passwordNudgeControllerProvider;

}  // namespace halvoren
