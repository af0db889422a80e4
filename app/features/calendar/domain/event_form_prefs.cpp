#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/async/error.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

const Json kNull;

const Json& member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

// An optional field: absent or null gives none; another JSON type fails the whole read.
std::optional<qint64> optionalInteger(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer())
    throw Error(u"Stored event form value \""_s + QLatin1String(key) + u"\" is not an integer"_s);
  return value.get<qint64>();
}

std::optional<int> optionalInt(const Json& object, const char* key) {
  const std::optional<qint64> value = optionalInteger(object, key);
  if (!value) return std::nullopt;
  return int(*value);
}

std::optional<QString> optionalText(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string())
    throw Error(u"Stored event form value \""_s + QLatin1String(key) + u"\" is not a text"_s);
  return foundation::jsonString(value);
}

template <typename T>
Json orNull(const std::optional<T>& value) {
  if (!value) return nullptr;
  if constexpr (std::is_same_v<T, QString>)
    return foundation::toJson(*value);
  else
    return *value;
}

Json offsetsJson(const QList<int>& offsets) {
  Json array = Json::array();
  for (const int minutes : offsets) array.push_back(minutes);
  return array;
}

std::optional<Json> parsed(const std::optional<QString>& stored) {
  if (!stored) return std::nullopt;
  try {
    return foundation::parseJson(stored->toUtf8());
  } catch (const foundation::JsonParseError&) {
    return std::nullopt;
  }
}

}  // namespace

Json EventLastUsed::toJson() const {
  Json json = Json::object();
  json["calendarId"] = calendarId;
  json["durationMinutes"] = orNull(durationMinutes);
  json["reminderOffsets"] = offsetsJson(reminderOffsets);
  return json;
}

std::optional<EventLastUsed> EventLastUsed::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const Json& calendarId = member(json, "calendarId");
  if (!calendarId.is_number_integer()) return std::nullopt;
  EventLastUsed out;
  out.calendarId = calendarId.get<qint64>();
  out.durationMinutes = optionalInt(json, "durationMinutes");
  out.reminderOffsets =
      decodeReminderOffsets(member(json, "reminderOffsets"), member(json, "reminderOffsetMinutes"));
  return out;
}

Json EventFormTemplate::toJson() const {
  Json json = Json::object();
  json["title"] = foundation::toJson(title);
  json["calendarId"] = calendarId;
  json["startMinutesOfDay"] = orNull(startMinutesOfDay);
  json["durationMinutes"] = orNull(durationMinutes);
  json["allDay"] = allDay;
  json["reminderOffsets"] = offsetsJson(reminderOffsets);
  json["location"] = orNull(location);
  json["audiencePreset"] = foundation::toJson(audiencePreset);
  json["audienceId"] = orNull(audienceId);
  json["audienceName"] = orNull(audienceName);
  json["minAge"] = orNull(minAge);
  json["maxAge"] = orNull(maxAge);
  json["workspaceId"] = orNull(workspaceId);
  return json;
}

std::optional<EventFormTemplate> EventFormTemplate::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const Json& title = member(json, "title");
  const Json& calendarId = member(json, "calendarId");
  if (!title.is_string() || title.get_ref<const Json::string_t&>().empty()) return std::nullopt;
  if (!calendarId.is_number_integer()) return std::nullopt;
  EventFormTemplate out;
  out.title = foundation::jsonString(title);
  out.calendarId = calendarId.get<qint64>();
  out.startMinutesOfDay = optionalInt(json, "startMinutesOfDay");
  out.durationMinutes = optionalInt(json, "durationMinutes");
  const Json& allDay = member(json, "allDay");
  out.allDay = allDay.is_boolean() && allDay.get<bool>();
  out.reminderOffsets =
      decodeReminderOffsets(member(json, "reminderOffsets"), member(json, "reminderOffsetMinutes"));
  out.location = optionalText(json, "location");
  out.audiencePreset = optionalText(json, "audiencePreset").value_or(u"all"_s);
  out.audienceId = optionalInteger(json, "audienceId");
  out.audienceName = optionalText(json, "audienceName");
  out.minAge = optionalInt(json, "minAge");
  out.maxAge = optionalInt(json, "maxAge");
  out.workspaceId = optionalInteger(json, "workspaceId");
  return out;
}

std::optional<EventLastUsed> decodeEventLastUsed(const std::optional<QString>& stored) {
  const std::optional<Json> json = parsed(stored);
  if (!json || !json->is_object()) return std::nullopt;
  return EventLastUsed::fromJson(*json);
}

QList<EventFormTemplate> decodeEventTemplates(const std::optional<QString>& stored) {
  const std::optional<Json> json = parsed(stored);
  QList<EventFormTemplate> out;
  if (!json || !json->is_array()) return out;
  for (const Json& element : *json) {
    if (out.size() == kMaxEventFormTemplates) break;
    if (!element.is_object()) continue;
    if (std::optional<EventFormTemplate> made = EventFormTemplate::fromJson(element))
      out.append(std::move(*made));
  }
  return out;
}

QList<int> decodeReminderOffsets(const Json& list, const Json& legacy) {
  if (list.is_array()) {
    QSet<int> seen;
    QList<int> out;
    for (const Json& element : list) {
      if (!element.is_number_integer()) continue;
      const int minutes = int(element.get<qint64>());
      if (seen.contains(minutes)) continue;
      seen.insert(minutes);
      out.append(minutes);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  if (legacy.is_number_integer()) return {int(legacy.get<qint64>())};
  return {};
}

bool sameSlot(const EventFormTemplate& a, const EventFormTemplate& b) {
  return a.calendarId == b.calendarId && a.title.trimmed().toLower() == b.title.trimmed().toLower();
}

QList<EventFormTemplate> pushEventTemplate(const QList<EventFormTemplate>& current,
                                           const EventFormTemplate& made) {
  QList<EventFormTemplate> out{made};
  for (const EventFormTemplate& kept : current) {
    if (out.size() == kMaxEventFormTemplates) break;
    if (!sameSlot(kept, made)) out.append(kept);
  }
  return out;
}

QString encodeEventTemplates(const QList<EventFormTemplate>& templates) {
  Json array = Json::array();
  for (const EventFormTemplate& one : templates) array.push_back(one.toJson());
  return QString::fromUtf8(foundation::dumpJson(array));
}

EventFormPrefs withAudiencesOf(EventFormPrefs prefs, std::optional<qint64> workspaceId) {
  for (EventFormTemplate& one : prefs.templates) {
    if (workspaceId && one.workspaceId == workspaceId) continue;
    one.audienceId.reset();
    one.audienceName.reset();
  }
  return prefs;
}

}  // namespace halvoren
