#include "app/features/contacts/presentation/contact_intro_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/contacts/presentation/contact_intros_screen.h"
#include "app/features/contacts/presentation/shared_contact_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerContactIntroScreens(AppScreenRegistry& registry) {
  registry.addExtraType<ContactSharedContent>(QString::fromLatin1(RouteExtraTypes::kContactSharedContent));
  registry.add(u"/contact-intros"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new InboundIntrosScreen(container);
               });
  registry.add(u"/contact-intro"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto* content = state.extraAs<std::shared_ptr<const ContactSharedContent>>();
                 return content && *content ? new SharedContactScreen(container, **content) : nullptr;
               });
}

}  // namespace halvoren
