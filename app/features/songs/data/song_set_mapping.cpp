#include "app/features/songs/data/song_set_mapping.h"

#include "foundation/async/error.h"
#include "halvoren_api/model/song_sets_models.h"

#include <cmath>
#include <limits>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

const Json* songSetField(const Json& map, const char* key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  if (it == map.end()) return nullptr;
  return &*it;
}

std::optional<QString> songSetText(const Json& map, const char* key) {
  const Json* value = songSetField(map, key);
  if (!value || !value->is_string()) return std::nullopt;
  QString text = foundation::jsonString(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<qint64> songSetInteger(const Json& map, const char* key) {
  const Json* value = songSetField(map, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) return value->get<qint64>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
    return static_cast<qint64>(std::trunc(d));
  }
  if (value->is_string()) {
    bool ok = false;
    const qint64 parsed = foundation::jsonString(*value).trimmed().toLongLong(&ok, 10);
    if (ok) return parsed;
  }
  return std::nullopt;
}

std::optional<foundation::DateTime> songSetDate(const Json& map, const char* key) {
  const Json* value = songSetField(map, key);
  if (!value || !value->is_string()) return std::nullopt;
  return foundation::DateTime::tryParse(foundation::jsonString(*value));
}

std::optional<bool> songSetBool(const Json& map, const char* key) {
  const Json* value = songSetField(map, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<QString> songSetTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

int songSetClampInt(qint64 value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

Json songSetTextJson(const std::optional<QString>& text) { return text ? foundation::toJson(*text) : Json(); }

template <typename T>
Json songSetValueJson(const std::optional<T>& value) {
  return value ? Json(*value) : Json();
}

Json songSetDateJson(const std::optional<foundation::DateTime>& date) {
  return date ? foundation::toJson(date->toIso8601String()) : Json();
}

Json songSetParsePayload(const QString& payload) { return foundation::parseJson(payload.toUtf8()); }

}  // namespace

SongSet songSetFromJson(const Json& map) {
  const std::optional<qint64> id = songSetInteger(map, "id");
  if (!id) throw foundation::StateError(u"A cached song set payload has no id"_s);
  SongSet set;
  set.id = *id;
  set.title = songSetText(map, "title").value_or(QString());
  set.description = songSetText(map, "description");
  set.serviceDate = songSetDate(map, "serviceDate");
  set.visibility = songSetText(map, "visibility").value_or(QString::fromUtf16(kSongSetVisibilityPersonal));
  set.itemCount = songSetClampInt(songSetInteger(map, "itemCount").value_or(0));
  set.mine = songSetBool(map, "mine").value_or(false);
  set.createdBy = songSetInteger(map, "createdBy");
  set.authorName = songSetText(map, "authorName");
  set.createdAt = songSetDate(map, "createdAt").value_or(foundation::DateTime());
  set.updatedAt = songSetDate(map, "updatedAt").value_or(foundation::DateTime());
  return set;
}

SongSetItem songSetItemFromJson(const Json& map) {
  const std::optional<qint64> id = songSetInteger(map, "id");
  if (!id) throw foundation::StateError(u"A cached song set entry payload has no id"_s);
  SongSetItem item;
  item.id = *id;
  item.position = songSetClampInt(songSetInteger(map, "position").value_or(0));
  item.type = songSetText(map, "type").value_or(QString::fromUtf16(kSongSetItemTypeSong));
  item.title = songSetText(map, "title");
  item.available = songSetBool(map, "available").value_or(true);
  item.songSlug = songSetText(map, "songSlug");
  item.songTitle = songSetText(map, "songTitle");
  item.songAuthors = songSetText(map, "songAuthors");
  item.arrangementId = songSetInteger(map, "arrangementId");
  item.arrangementKey = songSetText(map, "arrangementKey");
  item.songKey = songSetText(map, "songKey");
  item.hasChords = songSetBool(map, "hasChords");
  item.note = songSetText(map, "note");
  return item;
}

SongSet songSetFromEntity(const SongSetEntity& row) {
  SongSet set = songSetFromJson(songSetParsePayload(row.payload));
  if (row.canEdit) set.canEdit = row.canEdit;
  return set;
}

SongSetItem songSetItemFromEntity(const SongSetItemEntity& row) {
  return songSetItemFromJson(songSetParsePayload(row.payload));
}

SongSet songSetFromSummary(const api::SongSetSummary& summary) {
  SongSet set;
  set.id = summary.id;
  set.title = summary.title;
  set.description = songSetTrimmed(summary.description);
  set.serviceDate = summary.serviceDate;
  set.visibility = summary.visibility;
  set.itemCount = songSetClampInt(summary.itemCount);
  set.mine = summary.mine;
  set.createdBy = summary.createdBy;
  set.createdAt = summary.createdAt;
  set.updatedAt = summary.updatedAt;
  return set;
}

SongSet songSetFromDetail(const api::SongSetDetailResponse& detail) {
  SongSet set;
  set.id = detail.id;
  set.title = detail.title;
  set.description = songSetTrimmed(detail.description);
  set.serviceDate = detail.serviceDate;
  set.visibility = detail.visibility;
  set.itemCount = songSetClampInt(detail.itemCount);
  set.mine = detail.mine;
  set.createdBy = detail.createdBy;
  set.canEdit = detail.canEdit;
  set.createdAt = detail.createdAt;
  set.updatedAt = detail.updatedAt;
  return set;
}

SongSetItem songSetItemFromWire(const api::SongSetItemResponse& wire) {
  SongSetItem item;
  item.id = wire.id;
  item.position = songSetClampInt(wire.position);
  const QString type = wire.type.trimmed();
  item.type = type.isEmpty() ? QString::fromUtf16(kSongSetItemTypeSong) : type;
  item.title = songSetTrimmed(wire.title);
  item.available = wire.available;
  item.songSlug = songSetTrimmed(wire.songSlug);
  item.songTitle = songSetTrimmed(wire.songTitle);
  item.songAuthors = songSetTrimmed(wire.songAuthors);
  item.arrangementId = wire.arrangementId;
  item.arrangementKey = songSetTrimmed(wire.arrangementKey);
  item.songKey = songSetTrimmed(wire.songKey);
  item.hasChords = wire.hasChords;
  item.note = songSetTrimmed(wire.note);
  return item;
}

SongSetDetail songSetDetailFromWire(const api::SongSetDetailResponse& detail) {
  SongSetDetail result;
  result.set = songSetFromDetail(detail);
  result.items.reserve(detail.items.size());
  for (const api::SongSetItemResponse& item : detail.items) result.items.append(songSetItemFromWire(item));
  return result;
}

Json songSetToJson(const SongSet& set) {
  Json json = Json::object();
  json["id"] = set.id;
  json["title"] = foundation::toJson(set.title);
  json["description"] = songSetTextJson(set.description);
  json["serviceDate"] = songSetDateJson(set.serviceDate);
  json["visibility"] = foundation::toJson(set.visibility);
  json["itemCount"] = set.itemCount;
  json["mine"] = set.mine;
  json["createdBy"] = songSetValueJson(set.createdBy);
  json["authorName"] = songSetTextJson(set.authorName);
  json["createdAt"] = foundation::toJson(set.createdAt.toIso8601String());
  json["updatedAt"] = foundation::toJson(set.updatedAt.toIso8601String());
  return json;
}

Json songSetItemToJson(const SongSetItem& item) {
  Json json = Json::object();
  json["id"] = item.id;
  json["position"] = item.position;
  json["available"] = item.available;
  json["type"] = foundation::toJson(item.type);
  json["title"] = songSetTextJson(item.title);
  json["songSlug"] = songSetTextJson(item.songSlug);
  json["songTitle"] = songSetTextJson(item.songTitle);
  json["songAuthors"] = songSetTextJson(item.songAuthors);
  json["arrangementId"] = songSetValueJson(item.arrangementId);
  json["arrangementKey"] = songSetTextJson(item.arrangementKey);
  json["songKey"] = songSetTextJson(item.songKey);
  json["hasChords"] = songSetValueJson(item.hasChords);
  json["note"] = songSetTextJson(item.note);
  return json;
}

SongSetEntity songSetRow(const SongSet& set, qint64 nowMs) {
  SongSetEntity row;
  row.id = set.id;
  row.sortMs = (set.serviceDate ? *set.serviceDate : set.createdAt).millisecondsSinceEpoch();
  row.payload = QString::fromUtf8(foundation::dumpJson(songSetToJson(set)));
  row.canEdit = set.canEdit;
  row.syncedAtMs = nowMs;
  return row;
}

SongSetItemEntity songSetItemRow(qint64 setId, const SongSetItem& item) {
  SongSetItemEntity row;
  row.id = item.id;
  row.setId = setId;
  row.position = item.position;
  row.payload = QString::fromUtf8(foundation::dumpJson(songSetItemToJson(item)));
  return row;
}

}  // namespace halvoren
