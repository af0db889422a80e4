#include "app/features/forms/presentation/public_fill/public_form_screens.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/forms/presentation/fill/form_fill_screens.h"
#include "app/features/forms/presentation/public_fill/public_form_fill_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerPublicFormScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/forms/:formId"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString slug = s.pathParameter(u"slug"_s).value_or(QString());
                 const std::optional<qint64> formId =
                     formIdSegment(s.pathParameter(u"formId"_s).value_or(QString()));
                 if (slug.isEmpty() || !formId) return nullptr;
                 auto* screen = new PublicFormFillScreen(c, slug, *formId);
                 if (!s.pageKey.isEmpty())
                   c.read(appRouterProvider)->setPopVeto(s.pageKey, screen->popVeto());
                 return screen;
               });
}

}  // namespace halvoren
