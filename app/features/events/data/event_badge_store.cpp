#include "app/features/events/data/event_badge_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include <exception>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

Json optionalTextJson(const std::optional<QString>& text) {
  return text ? foundation::toJson(*text) : Json(nullptr);
}

// Missing or null: absent; any other non-string: the copy is damaged.
bool readOptionalText(const Json& object, const char* name, std::optional<QString>& out) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) {
    out.reset();
    return true;
  }
  if (!it->is_string()) return false;
  out = foundation::jsonString(*it);
  return true;
}

}  // namespace

Json eventBadgeToCacheJson(const EventBadge& badge) {
  Json json = Json::object();
  json["eventId"] = badge.eventId;
  json["eventTitle"] = foundation::toJson(badge.eventTitle);
  json["participantId"] = badge.participantId;
  json["qrPayload"] = foundation::toJson(badge.qrPayload);
  json["displayName"] = optionalTextJson(badge.displayName);
  json["categoryName"] = optionalTextJson(badge.categoryName);
  json["role"] = foundation::toJson(badge.role);
  return json;
}

std::optional<EventBadge> eventBadgeFromCacheJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto integer = [&json](const char* name) -> const Json* {
    const auto it = json.find(name);
    return it != json.end() && it->is_number_integer() ? &*it : nullptr;
  };
  const auto text = [&json](const char* name) -> const Json* {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? &*it : nullptr;
  };
  const Json* eventId = integer("eventId");
  const Json* participantId = integer("participantId");
  const Json* eventTitle = text("eventTitle");
  const Json* qrPayload = text("qrPayload");
  const Json* role = text("role");
  if (!eventId || !participantId || !eventTitle || !qrPayload || !role) return std::nullopt;
  EventBadge badge;
  badge.eventId = eventId->get<qint64>();
  badge.participantId = participantId->get<qint64>();
  badge.eventTitle = foundation::jsonString(*eventTitle);
  badge.qrPayload = foundation::jsonString(*qrPayload);
  badge.role = foundation::jsonString(*role);
  if (!readOptionalText(json, "displayName", badge.displayName)) return std::nullopt;
  if (!readOptionalText(json, "categoryName", badge.categoryName)) return std::nullopt;
  return badge;
}

QString EventBadgeStore::keyFor(qint64 eventId) { return u"events.badge."_s + QString::number(eventId); }

QCoro::Task<> EventBadgeStore::save(EventBadge badge) const {
  const QString text = QString::fromUtf8(foundation::dumpJson(eventBadgeToCacheJson(badge)));
  co_await storage_.write(keyFor(badge.eventId), text);
}

QCoro::Task<std::optional<EventBadge>> EventBadgeStore::read(qint64 eventId) const {
  const std::optional<QString> text = co_await storage_.read(keyFor(eventId));
  if (!text) co_return std::nullopt;
  Json json;
  try {
    json = foundation::parseJson(text->toUtf8());
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  co_return eventBadgeFromCacheJson(json);
}

QCoro::Task<> EventBadgeStore::remove(qint64 eventId) const {
  if (storage_.remove) co_await storage_.remove(keyFor(eventId));
}

EventBadgeStorage kvEventBadgeStorage(std::shared_ptr<KvDao> kv) {
  EventBadgeStorage storage;
  storage.read = [kv](QString key) { return kv->getString(std::move(key)); };
  storage.write = [kv](QString key, QString value) {
    return kv->setString(std::move(key), std::move(value));
  };
  storage.remove = [kv](QString key) { return kv->remove(std::move(key)); };
  return storage;
}

const foundation::Provider<std::shared_ptr<const EventBadgeStore>> eventBadgeStoreProvider =
    foundation::Provider<std::shared_ptr<const EventBadgeStore>>::keepAlive(
        u"eventBadgeStoreProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<const EventBadgeStore>(kvEventBadgeStorage(ref.watch(kvDaoProvider)));
        });

}  // namespace halvoren
