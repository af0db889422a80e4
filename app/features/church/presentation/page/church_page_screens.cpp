#include "app/features/church/presentation/page/church_page_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/church/presentation/page/church_join_screen.h"
#include "app/features/church/presentation/page/church_vitrine_screen.h"
#include "app/features/church/presentation/page/handle_resolver_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChurchPageScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug"_s, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return new ChurchVitrineScreen(c, RouteArguments::slug(s), s.queryParameter(u"join"_s) == u"1"_s);
  });
  registry.add(u"/c/:slug/join"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const QString slug = state.pathParameter(u"slug"_s).value_or(QString());
                 if (slug.isEmpty()) return nullptr;
                 return new ChurchJoinScreen(container, slug);
               });
  registry.add(u"/h/:handle"_s, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return new HandleResolverScreen(c, s.pathParameter(u"handle"_s).value_or(QString()));
  });
}

}  // namespace halvoren
