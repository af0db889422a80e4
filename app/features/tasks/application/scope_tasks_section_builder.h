// scopeTasksSectionBuilderProvider: how a group's or a ministry's page embeds the preview of the scope's tasks
// (the tasks section with its header, first open tasks, "All tasks" and quick create) without reaching into the
// tasks screens. Start-up fills it with the tasks section; while it is empty a page shows no tasks section.
//
//   const ScopeTasksSectionBuilder build = container.read(scopeTasksSectionBuilderProvider);
//   if (QWidget* tasks = build ? build(container, u"GROUP"_s, group.id, group.name, column) : nullptr) …
//
// The builder runs on the UI thread; the section belongs to `parent`.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

using ScopeTasksSectionBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, QString scopeType, qint64 scopeId,
                           QString scopeName, QWidget* parent)>;

extern const foundation::Provider<ScopeTasksSectionBuilder> scopeTasksSectionBuilderProvider;

}  // namespace halvoren
