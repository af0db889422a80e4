#include "app/features/auth/application/password_reset_wait_controller.h"

#include "foundation/async/clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

using namespace Qt::StringLiterals;

namespace halvoren {

PasswordResetWaitController::PasswordResetWaitController(foundation::Ref& ref, const QString& resetToken)
    : StateNotifier(PasswordResetWaitState{}),
      resetToken_(resetToken),
      repository_(ref.watch(passwordResetRepositoryProvider)) {
  auto clock = ref.watch(foundation::clockProvider);
  poll_ = clock->periodic(kPollPeriod, [this] { fetch(); });
  // The first poll runs once the build has finished, not inside it.
  foundation::postMicrotask([this, alive = lifetimeToken()] {
    if (alive) fetch();
  });
}

void PasswordResetWaitController::onDispose() { poll_.cancel(); }

void PasswordResetWaitController::fetch() { foundation::spawn(fetchOnce(), u"[PasswordReset]"_s); }

QCoro::Task<> PasswordResetWaitController::fetchOnce() {
  auto alive = lifetimeToken();
  auto repository = repository_;
  std::optional<QString> status;
  try {
    auto data = co_await repository->status(resetToken_);
    status = data.status;
  } catch (...) {
  }
  if (!alive) co_return;
  auto next = state();
  next.offline = !status.has_value();
  if (status) next.status = *status;
  setState(next);
}

const foundation::NotifierFamily<PasswordResetWaitController, QString> passwordResetWaitControllerProvider =
    foundation::NotifierFamily<PasswordResetWaitController, QString>::autoDispose(
        QStringLiteral("passwordResetWaitControllerProvider"));

}  // namespace halvoren
