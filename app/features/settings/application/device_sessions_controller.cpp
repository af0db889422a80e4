#include "app/features/settings/application/device_sessions_controller.h"

#include "app/features/settings/data/device_sessions_repository.h"

#include "foundation/async/when_all.h"

#include <algorithm>

namespace halvoren {

DeviceSessionList orderSessions(DeviceSessionList sessions) {
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const api::SessionInfo& a, const api::SessionInfo& b) {
                     if (a.isCurrent != b.isCurrent) return a.isCurrent;
                     return a.lastActiveAt.microsecondsSinceEpoch() > b.lastActiveAt.microsecondsSinceEpoch();
                   });
  return sessions;
}

DeviceSessionsController::DeviceSessionsController(foundation::Ref& ref)
    : repository_(ref.watch(deviceSessionsRepositoryProvider)) {}

QCoro::Task<DeviceSessionList> DeviceSessionsController::build() {
  auto repository = repository_;
  co_return orderSessions(co_await repository->listSessions());
}

QCoro::Task<> DeviceSessionsController::terminate(qint64 sessionId) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  if (const DeviceSessionList* list = state().valueOrNull()) {
    DeviceSessionList rest = *list;
    rest.removeIf([sessionId](const api::SessionInfo& s) { return s.id == sessionId; });
    setData(std::move(rest));
  }
  std::exception_ptr failure;
  try {
    co_await repository->endSession(sessionId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive) ref().invalidateSelf();
  std::rethrow_exception(failure);
}

QCoro::Task<> DeviceSessionsController::terminateOthers() {
  auto alive = lifetimeToken();
  const DeviceSessionList* list = state().valueOrNull();
  if (!list) co_return;
  DeviceSessionList current;
  QList<qint64> others;
  for (const api::SessionInfo& s : *list) {
    if (s.isCurrent)
      current.append(s);
    else
      others.append(s.id);
  }
  if (others.isEmpty()) co_return;
  auto repository = repository_;
  setData(std::move(current));
  std::vector<QCoro::Task<>> deletions;
  for (qint64 id : others) deletions.push_back(repository->endSession(id));
  std::exception_ptr failure;
  try {
    co_await foundation::whenAll(std::move(deletions));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive) ref().invalidateSelf();
  std::rethrow_exception(failure);
}

const foundation::AsyncNotifierProvider<DeviceSessionsController> deviceSessionsControllerProvider =
    foundation::AsyncNotifierProvider<DeviceSessionsController>::autoDispose(
        QStringLiteral("deviceSessionsControllerProvider"));

}  // namespace halvoren
