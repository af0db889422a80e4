#include "app/features/tasks/application/scope_tasks_section_builder.h"

namespace halvoren {

const foundation::Provider<ScopeTasksSectionBuilder> scopeTasksSectionBuilderProvider =
    foundation::Provider<ScopeTasksSectionBuilder>::keepAlive(
        QStringLiteral("scopeTasksSectionBuilderProvider"),
        [](foundation::Ref&) { return ScopeTasksSectionBuilder(); });

}  // namespace halvoren
