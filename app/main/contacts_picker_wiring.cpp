#include "app/main/contacts_picker_wiring.h"

#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/features/contacts/presentation/contact_picker_list.h"

namespace halvoren {

std::vector<foundation::Override> contactsPickerOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(contactPickerBuilderProvider.overrideWith(
      [](foundation::Ref&) -> ContactPickerBuilder { return &ContactPickerList::build; }));
  return overrides;
}

}  // namespace halvoren
