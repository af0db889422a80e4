#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerCovenantWizardScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/covenant"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString slug = s.pathParameter(u"slug"_s).value_or(QString());
                 if (slug.trimmed().isEmpty()) return nullptr;
                 return new CovenantWizardScreen(c, slug);
               });
}

}  // namespace halvoren
