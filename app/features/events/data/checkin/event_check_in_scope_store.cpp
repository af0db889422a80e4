#include "app/features/events/data/checkin/event_check_in_scope_store.h"

#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/events/domain/checkin/check_in_rules.h"

#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString EventCheckInScopeStore::keyFor(qint64 eventId) {
  return u"events.checkin.targets."_s + QString::number(eventId);
}

QString EventCheckInScopeStore::legacyScopeKeyFor(qint64 eventId) {
  return u"events.checkin.scope."_s + QString::number(eventId);
}

QCoro::Task<std::optional<QList<EventCheckInTarget>>> EventCheckInScopeStore::read(qint64 eventId) {
  std::shared_ptr<CheckInKeyValueStorage> storage = storage_;
  const std::optional<QString> text = co_await storage->read(keyFor(eventId));
  if (!text) co_return std::nullopt;
  const foundation::Json json =
      foundation::Json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) co_return std::nullopt;
  co_return checkInTargetsFromCacheJson(json);
}

QCoro::Task<> EventCheckInScopeStore::save(qint64 eventId, QList<EventCheckInTarget> targets) {
  std::shared_ptr<CheckInKeyValueStorage> storage = storage_;
  co_await storage->write(keyFor(eventId), QString::fromStdString(checkInTargetsToCacheJson(targets).dump()));
}

QCoro::Task<> EventCheckInScopeStore::clear(qint64 eventId) {
  std::shared_ptr<CheckInKeyValueStorage> storage = storage_;
  co_await storage->remove(keyFor(eventId));
  co_await storage->remove(legacyScopeKeyFor(eventId));
}

const foundation::Provider<std::shared_ptr<EventCheckInScopeStore>> eventCheckInScopeStoreProvider =
    foundation::Provider<std::shared_ptr<EventCheckInScopeStore>>::keepAlive(
        u"eventCheckInScopeStoreProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<EventCheckInScopeStore>(makeKvCheckInStorage(ref.watch(kvDaoProvider)));
        });

}  // namespace halvoren
