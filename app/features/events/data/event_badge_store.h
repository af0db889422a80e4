// EventBadgeStore: the offline copy of the member's badge of each event, so that the badge screen can show
// the code without a connection. One key per event ("events.badge.<id>") holding the badge as a JSON object
// with its seven fields ("eventId", "eventTitle", "participantId", "qrPayload", "displayName",
// "categoryName", "role"; the two optional ones null when absent).
//
//   EventBadgeStore store(storage);
//   co_await store.save(badge);
//   std::optional<EventBadge> copy = co_await store.read(6);   // none: never stored, or damaged
//   co_await store.remove(6);
//
// A damaged copy (not JSON, not an object, a member of the wrong type) reads as none. eventBadgeStoreProvider
// keeps the copies in the local key-value table for the container's life. UI thread only.
#pragma once

#include "app/features/events/domain/event_badge.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

foundation::Json eventBadgeToCacheJson(const EventBadge& badge);
std::optional<EventBadge> eventBadgeFromCacheJson(const foundation::Json& json);

// Where the copies live: the local key-value table in the client, a map in tests.
struct EventBadgeStorage {
  std::function<QCoro::Task<std::optional<QString>>(QString key)> read;
  std::function<QCoro::Task<>(QString key, QString value)> write;
  std::function<QCoro::Task<>(QString key)> remove;
};

class EventBadgeStore {
 public:
  explicit EventBadgeStore(EventBadgeStorage storage) : storage_(std::move(storage)) {}

  static QString keyFor(qint64 eventId);

  QCoro::Task<> save(EventBadge badge) const;
  QCoro::Task<std::optional<EventBadge>> read(qint64 eventId) const;
  QCoro::Task<> remove(qint64 eventId) const;

 private:
  EventBadgeStorage storage_;
};

// The copies as rows of the key-value table.
EventBadgeStorage kvEventBadgeStorage(std::shared_ptr<KvDao> kv);

extern const foundation::Provider<std::shared_ptr<const EventBadgeStore>> eventBadgeStoreProvider;

}  // namespace halvoren
