#include "app/core/search/availability/search_section_location.h"

#include "app/core/navigation/app_router.h"
#include "foundation/router/router_location.h"

namespace halvoren {

using namespace Qt::StringLiterals;

bool inSearchSection(const std::optional<QString>& location) {
  if (!location) return false;
  const QString& path = *location;
  return path == u"/chat"_s || path == u"/chats"_s || path.startsWith(u"/chat/"_s) ||
         path.startsWith(u"/chats/"_s);
}

SearchSectionLocation::SearchSectionLocation(foundation::Ref& ref) : StateNotifier(std::nullopt) {
  const auto router = ref.watch(appRouterProvider);
  router_ = router;
  setState(resolve(router->location()));
  subscription_ =
      router->locationChanged().listen([this](const QString& location) { setState(resolve(location)); });
}

void SearchSectionLocation::publishShellSection(const std::optional<QString>& section) {
  if (section == shellSection_) return;
  shellSection_ = section;
  if (const auto router = router_.lock()) setState(resolve(router->location()));
}

std::optional<QString> SearchSectionLocation::resolve(const QString& location) const {
  const QString path = foundation::RouterLocation::parse(location).path;
  if (path == u"/home"_s) return shellSection_;
  return path;
}

const foundation::NotifierProvider<SearchSectionLocation> searchSectionLocationProvider =
    foundation::NotifierProvider<SearchSectionLocation>::keepAlive(
        QStringLiteral("searchSectionLocationProvider"));

}  // namespace halvoren
