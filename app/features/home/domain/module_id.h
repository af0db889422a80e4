// ModuleId: the modules of the home shell's module slot, their names (the values of the home intent's
// "module" query key) and the server module codes that switch them on and off.
//
//   moduleIdFromName(u"tasks"_s);              // ModuleId::tasks
//   backendModuleFor(ModuleId::worship);       // "SONGS"
//   backendModuleFor(ModuleId::settings);      // none: always on
//
// The server codes of the two fixed slots are kContactsModuleCode and kChatsModuleCode. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ModuleId {
  settings,
  membership,
  smallGroups,
  calendar,
  events,
  announcements,
  giving,
  prayers,
  bible,
  worship,
  tasks,
  sermons,
  analytics,
  ministries,
  idea,
  forms,
};

// Every module id, in declaration order.
const QList<ModuleId>& allModuleIds();

// The id's name ("smallGroups"), as the home intent carries it.
QString moduleIdName(ModuleId id);
// The id named exactly `name` (case-sensitive), or none.
std::optional<ModuleId> moduleIdFromName(const QString& name);

// The server's module code for the module, or none for a module the server does not switch.
std::optional<QString> backendModuleFor(ModuleId id);

inline const QString kContactsModuleCode = QStringLiteral("CONTACT");
inline const QString kChatsModuleCode = QStringLiteral("MESSENGER");

}  // namespace halvoren
