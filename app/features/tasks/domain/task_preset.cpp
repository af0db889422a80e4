#include "app/features/tasks/domain/task_preset.h"

#include "app/features/tasks/domain/task_days.h"

#include <cmath>

namespace halvoren {
namespace {

using foundation::Json;

constexpr qint64 minutesPerDay = 1440;

[[noreturn]] void misfit(const char* key) {
  throw TaskPresetFormatException(QStringLiteral("Task preset: bad value of \"%1\"").arg(QLatin1String(key)));
}

const Json* member(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

qint64 integer(const Json& value, const char* key) {
  if (!value.is_number()) misfit(key);
  if (value.is_number_integer()) return value.get<qint64>();
  return static_cast<qint64>(std::trunc(value.get<double>()));
}

std::optional<qint64> optionalInteger(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  return integer(*value, key);
}

QString text(const Json& value, const char* key) {
  if (!value.is_string()) misfit(key);
  return foundation::jsonString(value);
}

}  // namespace

TaskPreset TaskPreset::fromTemplate(const api::TaskTemplateResponse& response) {
  return TaskPreset{.id = response.id,
                    .title = response.title,
                    .description = response.description,
                    .priority = response.priority,
                    .dueOffsetMinutes = response.dueOffsetMinutes,
                    .fixedAssigneeId = response.fixedAssigneeId,
                    .projectId = response.projectId,
                    .needsAcceptance = response.needsAcceptance,
                    .checklist = response.checklist.value_or(QList<QString>{}),
                    .tagIds = response.tagIds.value_or(QList<qint64>{})};
}

TaskPreset TaskPreset::fromJson(const Json& json) {
  if (!json.is_object()) misfit("preset");
  TaskPreset preset;
  const Json* id = member(json, "id");
  if (!id) misfit("id");
  preset.id = integer(*id, "id");
  const Json* title = member(json, "title");
  if (!title) misfit("title");
  preset.title = text(*title, "title");
  if (const Json* d = member(json, "description")) preset.description = text(*d, "description");
  if (const Json* p = member(json, "priority")) preset.priority = text(*p, "priority");
  preset.dueOffsetMinutes = optionalInteger(json, "dueOffsetMinutes");
  preset.fixedAssigneeId = optionalInteger(json, "fixedAssigneeId");
  preset.projectId = optionalInteger(json, "projectId");
  if (const Json* n = member(json, "needsAcceptance")) {
    if (!n->is_boolean()) misfit("needsAcceptance");
    preset.needsAcceptance = n->get<bool>();
  }
  if (const Json* list = member(json, "checklist")) {
    if (!list->is_array()) misfit("checklist");
    for (const Json& item : *list) preset.checklist.append(text(item, "checklist"));
  }
  if (const Json* list = member(json, "tagIds")) {
    if (!list->is_array()) misfit("tagIds");
    for (const Json& item : *list) preset.tagIds.append(integer(item, "tagIds"));
  }
  return preset;
}

Json TaskPreset::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["title"] = title.toStdString();
  if (description) json["description"] = description->toStdString();
  json["priority"] = priority.toStdString();
  if (dueOffsetMinutes) json["dueOffsetMinutes"] = *dueOffsetMinutes;
  if (fixedAssigneeId) json["fixedAssigneeId"] = *fixedAssigneeId;
  if (projectId) json["projectId"] = *projectId;
  json["needsAcceptance"] = needsAcceptance;
  if (!checklist.isEmpty()) {
    Json items = Json::array();
    for (const QString& item : checklist) items.push_back(item.toStdString());
    json["checklist"] = std::move(items);
  }
  if (!tagIds.isEmpty()) {
    Json ids = Json::array();
    for (qint64 tag : tagIds) ids.push_back(tag);
    json["tagIds"] = std::move(ids);
  }
  return json;
}

QString TaskPreset::encodeList(const QList<TaskPreset>& presets) {
  Json list = Json::array();
  for (const TaskPreset& p : presets) list.push_back(p.toJson());
  return QString::fromUtf8(foundation::dumpJson(list));
}

std::optional<QList<TaskPreset>> TaskPreset::decodeList(const QString& text) {
  Json parsed;
  try {
    parsed = foundation::parseJson(text.toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!parsed.is_array()) return std::nullopt;
  QList<TaskPreset> presets;
  try {
    for (const Json& element : parsed) presets.append(fromJson(element));
  } catch (const TaskPresetFormatException&) {
    return std::nullopt;
  }
  return presets;
}

qint64 TaskPreset::approxDays(qint64 minutes) {
  const auto days = static_cast<qint64>(std::round(static_cast<double>(minutes) / minutesPerDay));
  return std::max<qint64>(days, 1);
}

std::optional<foundation::DateTime> TaskPreset::dueDateFromOffset(const foundation::DateTime& now,
                                                                  std::optional<qint64> offsetMinutes) {
  if (!offsetMinutes) return std::nullopt;
  if (*offsetMinutes <= 0 || *offsetMinutes % minutesPerDay != 0)
    return now + std::chrono::minutes(*offsetMinutes);
  // Calendar days, so a clock change in between does not move the day.
  const QDate day = taskDayOf(now).addDays(*offsetMinutes / minutesPerDay);
  return foundation::DateTime::local(day.year(), day.month(), day.day(), 18);
}

std::optional<qint64> TaskPreset::offsetFromDueDate(const foundation::DateTime& now,
                                                    const std::optional<foundation::DateTime>& dueAt) {
  if (!dueAt) return std::nullopt;
  const qint64 days = taskDaysBetween(now, *dueAt);
  return days < 1 ? minutesPerDay : days * minutesPerDay;
}

}  // namespace halvoren
