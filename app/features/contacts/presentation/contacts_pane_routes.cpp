#include "app/features/contacts/presentation/contacts_pane_routes.h"

#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/l10n/contacts_strings.h"

#include "foundation/di/provider_container.h"

#include <memory>
#include <vector>

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<Contact> contactFromExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const Contact>>(&extra); shared && *shared)
    return **shared;
  if (const auto* plain = std::any_cast<Contact>(&extra)) return *plain;
  return std::nullopt;
}

PaneRouteList buildContactsPaneRoutes(foundation::Ref& ref) {
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  const ContactDetailBuilder build = ref.watch(contactDetailBuilderProvider);
  if (!build) return routes;
  foundation::ProviderContainer* container = &ref.container();
  routes->push_back(
      PaneRoute{u"/contacts/detail"_s, [container, build](const PaneRouteMatch& match) -> QWidget* {
                  if (const std::optional<Contact> contact = contactFromExtra(match.extra))
                    return build(*container, *contact, {}, nullptr);
                  // A widget without a window speaks the application's language.
                  const QWidget probe;
                  auto* fallback = new EmptyDetailPane(ContactsGlyphs::addressBook,
                                                       ContactsStrings::of(&probe).contactsSelectContact());
                  fallback->setObjectName(u"contacts-pane-fallback"_s);
                  return fallback;
                }});
  return routes;
}

}  // namespace halvoren
