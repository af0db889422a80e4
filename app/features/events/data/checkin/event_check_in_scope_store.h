// EventCheckInScopeStore: remembers, per event and on this device, the posts the volunteer chose, under
// "events.checkin.targets." + event id as {"version":2,"targets":[{"scope","sessionId","title"},...]}.
// Clearing also removes the key of the older one-scope layout, "events.checkin.scope." + event id, which is
// never read.
//
//   auto store = ref.read(eventCheckInScopeStoreProvider);
//   co_await store->save(12, {EventCheckInTarget::desk()});
//   std::optional<QList<EventCheckInTarget>> posts = co_await store->read(12);   // none when unreadable
//
// A missing, malformed or foreign-version value, an empty list or any invalid post reads as none; failures
// of the table itself reach the caller. The object must outlive its calls (the provider keeps it for the
// run). UI thread only.
#pragma once

#include "app/features/events/data/checkin/check_in_key_value_storage.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class EventCheckInScopeStore {
 public:
  explicit EventCheckInScopeStore(std::shared_ptr<CheckInKeyValueStorage> storage)
      : storage_(std::move(storage)) {}

  static QString keyFor(qint64 eventId);
  static QString legacyScopeKeyFor(qint64 eventId);

  QCoro::Task<std::optional<QList<EventCheckInTarget>>> read(qint64 eventId);
  QCoro::Task<> save(qint64 eventId, QList<EventCheckInTarget> targets);
  QCoro::Task<> clear(qint64 eventId);

 private:
  std::shared_ptr<CheckInKeyValueStorage> storage_;
};

// Over the application database's key-value table. Keep-alive.
extern const foundation::Provider<std::shared_ptr<EventCheckInScopeStore>> eventCheckInScopeStoreProvider;

}  // namespace halvoren
