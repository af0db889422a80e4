#include "app/main/groups_detail_wiring.h"

#include "app/features/tasks/application/scope_tasks_section_builder.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_section.h"

namespace halvoren {

std::vector<foundation::Override> groupsDetailOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(
      scopeTasksSectionBuilderProvider.overrideWith([](foundation::Ref&) -> ScopeTasksSectionBuilder {
        return [](foundation::ProviderContainer& container, QString scopeType, qint64 scopeId,
                  QString scopeName, QWidget* parent) -> QWidget* {
          return new ScopeTasksSection(container, std::move(scopeType), scopeId, std::move(scopeName),
                                       parent);
        };
      }));
  return overrides;
}

}  // namespace halvoren
