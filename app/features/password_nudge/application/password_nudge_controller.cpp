#include "app/features/password_nudge/application/password_nudge_controller.h"

#include "app/features/password_nudge/data/password_status_repository.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

PasswordNudgeController::PasswordNudgeController(foundation::Ref& ref)
    : container_(&ref.container()),
      store_(ref.watch(passwordNudgeStoreProvider)),
      clock_(ref.watch(foundation::clockProvider)) {}

QCoro::Task<bool> PasswordNudgeController::registerSessionAndCheck() {
  auto store = store_;
  const qint64 now = clock_->nowMs();
  const PasswordNudgeRecord r = co_await store->registerSession(now);
  const bool tooEarly = !r.priorityPending &&
                        (r.sessionCount < kMinSessions || !r.firstSeenMs || now - *r.firstSeenMs < kMinAgeMs);
  const bool skip = r.done || r.promptCount >= kMaxPrompts ||
                    (r.lastPromptMs && now - *r.lastPromptMs < kCooldownMs) || tooEarly;
  if (skip) {
    if (r.priorityPending) co_await store->clearPriority();
    co_return false;
  }
  const std::optional<bool> exists = co_await hasPassword();
  if (!exists) co_return false;  // no answer: a pending priority stays for the next check
  if (*exists) {
    co_await store->markDone();
    co_return false;
  }
  co_await store->markPromptShown(now);
  co_return true;
}

QCoro::Task<std::optional<bool>> PasswordNudgeController::hasPassword() {
  auto* container = container_;
  try {
    auto repository = container->read(passwordStatusRepositoryProvider);
    const bool exists = co_await repository->hasPassword();
    co_return std::optional<bool>(exists);
  } catch (...) {
  }
  co_return std::nullopt;
}

QCoro::Task<> PasswordNudgeController::markDone() {
  auto store = store_;
  co_await store->markDone();
}

QCoro::Task<> PasswordNudgeController::markPriorityAfterCodeLogin() {
  auto store = store_;
  co_await store->markPriorityPending();
}

const foundation::Provider<std::shared_ptr<PasswordNudgeController>> passwordNudgeControllerProvider =
    foundation::Provider<std::shared_ptr<PasswordNudgeController>>::autoDispose(
        QStringLiteral("passwordNudgeControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<PasswordNudgeController>(ref); });

}  // namespace halvoren
