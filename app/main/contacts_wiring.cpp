#include "app/main/contacts_wiring.h"

#include "app/main/contacts_detail_wiring.h"
#include "app/main/contacts_forms_wiring.h"
#include "app/main/contacts_intro_wiring.h"
#include "app/main/contacts_picker_wiring.h"
#include "app/main/contacts_scan_wiring.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/contacts/application/searched_person.h"
#include "app/features/contacts/presentation/contacts_pane_routes.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/membership/presentation/workspace_switcher_sheet.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

SyncDomainRunFactory contactsSyncRun() {
  return [](foundation::Ref& ref, const QString&) -> SyncDomainRun {
    auto repository = ref.watch(contactsRepositoryProvider);
    return [repository] { return repository->sync(); };
  };
}

std::vector<foundation::Override> contactsOverrides() {
  std::vector<foundation::Override> overrides;
  // The chat pickers offer the address book as it is listed.
  overrides.push_back(chatTargetContactsProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(contactsListProvider); }));
  // The shell learns of the module switched off from the list's notice, which outlives the list: watching
  // the list itself would keep it and its synchronisation running behind every other section.
  overrides.push_back(homeContactsListErrorProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(contactsListErrorNoticeProvider); }));
  overrides.push_back(contactsWorkspaceSwitcherProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return ContactsWorkspaceSwitcher(
        [container](QWidget* context) { showWorkspaceSwitcherSheet(context, *container); });
  }));
  // A contact found by the global search opens its detail, a member as any screen opens a person.
  overrides.push_back(searchPersonOpenerProvider.overrideWith([](foundation::Ref& ref) -> SearchPersonOpener {
    foundation::ProviderContainer* container = &ref.container();
    return [container](QWidget* context, const SearchHit& hit) {
      const std::optional<SearchedPerson> person = searchedPerson(hit);
      if (!person || !context) return false;
      if (const auto* contact = std::get_if<Contact>(&*person)) {
        foundation::spawn(adaptivePush(*container, context, u"/contacts/detail"_s,
                                       std::make_shared<const Contact>(*contact)),
                          u"[Search]"_s);
      } else if (const PersonOpener open = container->read(personOpenerProvider)) {
        open(context, std::get<PersonRef>(*person));
      }
      return true;
    };
  }));
  for (auto& o : contactsPickerOverrides()) overrides.push_back(std::move(o));
  for (auto& o : contactsIntroOverrides()) overrides.push_back(std::move(o));
  overrides.push_back(contactsPaneRoutesProvider.overrideWith(contactsPaneRoutesWithForms));
  for (auto& o : contactsFormsOverrides()) overrides.push_back(std::move(o));
  for (auto& scan : contactsScanOverrides()) overrides.push_back(std::move(scan));
  for (auto& detail : contactsDetailOverrides()) overrides.push_back(std::move(detail));
  return overrides;
}

}  // namespace halvoren
