#include "app/features/home/domain/module_id.h"

namespace halvoren {

namespace {

struct ModuleRow {
  ModuleId id;
  const char* name;
  const char* code;  // null: no server code
};

constexpr ModuleRow kRows[] = {
    {ModuleId::settings, "settings", nullptr},
    {ModuleId::membership, "membership", "PEOPLE"},
    {ModuleId::smallGroups, "smallGroups", "GROUPS"},
    {ModuleId::calendar, "calendar", "CALENDAR"},
    {ModuleId::events, "events", "EVENTS"},
    {ModuleId::announcements, "announcements", nullptr},
    {ModuleId::giving, "giving", "DONATIONS"},
    {ModuleId::prayers, "prayers", nullptr},
    {ModuleId::bible, "bible", nullptr},
    {ModuleId::worship, "worship", "SONGS"},
    {ModuleId::tasks, "tasks", "TASKS"},
    {ModuleId::sermons, "sermons", "SERMON"},
    {ModuleId::analytics, "analytics", nullptr},
    {ModuleId::ministries, "ministries", "MINISTRY"},
    {ModuleId::idea, "idea", "IDEA"},
    {ModuleId::forms, "forms", "FORMS"},
};

const ModuleRow& rowOf(ModuleId id) { return kRows[static_cast<int>(id)]; }

}  // namespace

const QList<ModuleId>& allModuleIds() {
  static const QList<ModuleId> ids = [] {
    QList<ModuleId> out;
    for (const auto& row : kRows) out.append(row.id);
    return out;
  }();
  return ids;
}

QString moduleIdName(ModuleId id) { return QString::fromLatin1(rowOf(id).name); }

std::optional<ModuleId> moduleIdFromName(const QString& name) {
  for (const auto& row : kRows) {
    if (name == QLatin1String(row.name)) return row.id;
  }
  return std::nullopt;
}

std::optional<QString> backendModuleFor(ModuleId id) {
  const char* code = rowOf(id).code;
  if (!code) return std::nullopt;
  return QString::fromLatin1(code);
}

}  // namespace halvoren
