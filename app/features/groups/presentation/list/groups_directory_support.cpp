#include "app/features/groups/presentation/list/groups_directory_support.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

#include <any>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

QString groupsDirectoryErrorText(const std::exception_ptr& failure, const GroupsListStrings& s) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const GroupsDirectoryException& e) {
    switch (e.reason()) {
      case GroupsDirectoryErrorReason::noWorkspace:
        return s.groupsListDirectoryNoWorkspace();
      case GroupsDirectoryErrorReason::moduleDisabled:
        return s.groupsListDirectoryModuleDisabled();
      case GroupsDirectoryErrorReason::showcaseUnavailable:
        return s.groupsListDirectoryNotPublic();
      default:
        break;
    }
  } catch (...) {
  }
  return s.groupsListDirectoryLoadFailed();
}

bool openShowcaseCardIfGuest(foundation::ProviderContainer& container,
                             const std::optional<GroupsCatalogSource>& catalog,
                             const api::GroupPublicCard& card) {
  if (!catalog) return false;
  const auto* showcase = std::get_if<ShowcaseGroupsCatalog>(&*catalog);
  if (!showcase) return false;
  auto shared = std::make_shared<const api::GroupPublicCard>(card);
  foundation::spawn(container.read(appRouterProvider)
                        ->push(AppRoutes::groupShowcaseDetailPath(showcase->slug, card.id), std::any(shared)),
                    u"[Groups]"_s);
  return true;
}

}  // namespace halvoren
