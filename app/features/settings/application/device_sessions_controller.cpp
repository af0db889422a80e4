#include "app/features/settings/application/device_sessions_controller.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/error.h"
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

DeviceSessionsController::DeviceSessionsController(foundation::Ref& ref) { ref.watch(apiClientProvider); }

std::shared_ptr<api::AuthApi> DeviceSessionsController::api() const {
  const foundation::Ref& r = ref();
  return r.container().read(authApiFactoryProvider)(r.container().read(apiClientProvider));
}

QCoro::Task<DeviceSessionList> DeviceSessionsController::build() {
  auto api = this->api();
  const auto reply = co_await api->listSessions();
  if (!reply.data) throw foundation::StateError(QStringLiteral("Empty sessions response from listSessions"));
  co_return orderSessions(reply.data->data);
}

QCoro::Task<> DeviceSessionsController::terminate(qint64 sessionId) {
  auto alive = lifetimeToken();
  auto api = this->api();
  if (const DeviceSessionList* list = state().valueOrNull()) {
    DeviceSessionList rest = *list;
    rest.removeIf([sessionId](const api::SessionInfo& s) { return s.id == sessionId; });
    setData(std::move(rest));
  }
  std::exception_ptr failure;
  try {
    co_await api->deleteSession(sessionId);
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
  auto api = this->api();
  setData(std::move(current));
  std::vector<QCoro::Task<api::ApiReply<api::VoidApiResponse>>> deletions;
  for (qint64 id : others) deletions.push_back(api->deleteSession(id));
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
