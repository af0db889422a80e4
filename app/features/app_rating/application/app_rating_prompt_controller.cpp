#include "app/features/app_rating/application/app_rating_prompt_controller.h"

#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

namespace {

QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

}  // namespace

bool appRatingPromptDue(const AppRatingRecord& r, qint64 nowMs, bool guest) {
  if (r.done || guest) return false;
  if (r.promptCount >= AppRatingPromptController::kMaxPrompts) return false;
  if (r.sessionCount < AppRatingPromptController::kMinSessions) return false;
  if (!r.firstSeenMs || nowMs - *r.firstSeenMs < AppRatingPromptController::kMinAgeMs) return false;
  if (r.lastPromptMs && nowMs - *r.lastPromptMs < AppRatingPromptController::kCooldownMs) return false;
  return true;
}

AppRatingPromptController::AppRatingPromptController(foundation::Ref& ref)
    : container_(&ref.container()),
      store_(ref.watch(appRatingStoreProvider)),
      clock_(ref.watch(foundation::clockProvider)) {}

QCoro::Task<bool> AppRatingPromptController::registerSessionAndCheck() {
  auto store = store_;
  auto* container = container_;
  const qint64 now = clock_->nowMs();
  const AppRatingRecord record = co_await store->registerSession(now);
  const bool guest = container->read(isGuestInActiveWorkspaceProvider);
  if (!appRatingPromptDue(record, now, guest)) co_return false;
  co_await store->markPromptShown(now);
  co_return true;
}

QCoro::Task<> AppRatingPromptController::submitRating(std::optional<QString> comment, int rating) {
  auto store = store_;
  std::shared_ptr<AppRatingRepository> repository = container_->read(appRatingRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await store->markDone();
    co_await repository->submit(std::move(comment), rating);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(QStringLiteral("AppRatingPromptController: submit failed: ") + describe(failure));
}

void AppRatingPromptController::requestStoreReview() {
  if (auto review = container_->read(storeReviewProvider)) review->request();
}

const foundation::Provider<std::shared_ptr<AppRatingPromptController>> appRatingPromptControllerProvider =
    foundation::Provider<std::shared_ptr<AppRatingPromptController>>::autoDispose(
        QStringLiteral("appRatingPromptControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<AppRatingPromptController>(ref); });

}  // namespace halvoren
