#include "app/features/presence/data/presence_repository.h"

namespace halvoren {

QCoro::Task<QList<PresenceEntry>> PresenceRepository::fetch(QList<qint64> userIds) {
  return fetchWith(api_, std::move(userIds));
}

QCoro::Task<QList<PresenceEntry>> PresenceRepository::fetchWith(std::shared_ptr<api::PresenceApi> api,
                                                                QList<qint64> userIds) {
  QList<PresenceEntry> entries;
  if (userIds.isEmpty()) co_return entries;
  auto reply = co_await api->getPresence(std::move(userIds));
  if (!reply.data) co_return entries;
  entries.reserve(reply.data->data.presences.size());
  for (const auto& presence : reply.data->data.presences) {
    entries.append(PresenceEntry{presence.userId, presence.online, presence.lastSeenAt});
  }
  co_return entries;
}

}  // namespace halvoren
