#include "app/features/contacts/presentation/contact_detail_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/contacts/presentation/contact_detail_screen.h"
#include "app/features/contacts/presentation/contacts_pane_routes.h"
#include "app/features/contacts/presentation/person_profile_screen.h"
#include "app/features/contacts/presentation/scanned_user_sheet.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<PersonRef> personRefFromExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const PersonRef>>(&extra); shared && *shared)
    return **shared;
  if (const auto* plain = std::any_cast<PersonRef>(&extra)) return *plain;
  return std::nullopt;
}

ContactDetailBuilder contactDetailBuilder() {
  return [](foundation::ProviderContainer& container, const Contact& contact, std::function<void()> onClose,
            QWidget* parent) -> QWidget* {
    return new ContactDetailScreen(container, contact, std::move(onClose), parent);
  };
}

void registerContactDetailScreens(AppScreenRegistry& registry) {
  registry.addExtraType<Contact>(QString::fromLatin1(RouteExtraTypes::kContact));
  registry.addExtraType<PersonRef>(QString::fromLatin1(RouteExtraTypes::kPersonRef));
  registry.add(u"/contacts/detail"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const std::optional<Contact> contact = contactFromExtra(state.extra);
                 return contact ? new ContactDetailScreen(container, *contact) : nullptr;
               });
  registry.add(u"/person"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const std::optional<PersonRef> person = personRefFromExtra(state.extra);
                 return person ? new PersonProfileScreen(container, *person) : nullptr;
               });
  registry.add(u"/u/:username"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const QString username = state.pathParameters.value(u"username"_s).trimmed();
                 return username.isEmpty() ? nullptr : new DeepLinkProfileScreen(container, username);
               });
}

}  // namespace halvoren
