#include "app/features/settings/application/process_subscriptions_controller.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

ProcessSubscriptionsController::ProcessSubscriptionsController(foundation::Ref& ref)
    : repository_(ref.watch(processNotificationsRepositoryProvider)) {}

QCoro::Task<QList<api::ProcessSubscriptionResponse>> ProcessSubscriptionsController::build() {
  auto repository = repository_;
  co_return co_await repository->listSubscriptions();
}

void ProcessSubscriptionsController::replaceRow(qint64 processId,
                                                const api::ProcessSubscriptionResponse& row) {
  const QList<api::ProcessSubscriptionResponse>* current = state().valueOrNull();
  if (!current) return;
  QList<api::ProcessSubscriptionResponse> next = *current;
  bool found = false;
  for (auto& item : next) {
    if (item.processId != processId) continue;
    item = row;
    found = true;
  }
  if (found) setData(std::move(next));
}

QCoro::Task<> ProcessSubscriptionsController::setMuted(qint64 processId, bool muted) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  const qint64 sequence = ++issued_;
  lastChange_[processId] = sequence;
  // The row as it was before this change: what a failure puts back.
  std::optional<api::ProcessSubscriptionResponse> before;
  if (const QList<api::ProcessSubscriptionResponse>* current = state().valueOrNull()) {
    for (const auto& item : *current) {
      if (item.processId != processId) continue;
      before = item;
      api::ProcessSubscriptionResponse changed = item;
      changed.muted = muted;
      replaceRow(processId, changed);
      break;
    }
  }
  std::exception_ptr failure;
  try {
    const api::ProcessSubscriptionResponse stored = co_await repository->setMuted(processId, muted);
    if (!alive) co_return;
    if (lastChange_.value(processId) == sequence) replaceRow(stored.processId, stored);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive && before && lastChange_.value(processId) == sequence) replaceRow(processId, *before);
  std::rethrow_exception(failure);
}

const foundation::AsyncNotifierProvider<ProcessSubscriptionsController>
    processSubscriptionsControllerProvider =
        foundation::AsyncNotifierProvider<ProcessSubscriptionsController>::autoDispose(
            u"processSubscriptionsControllerProvider"_s);

}  // namespace halvoren
