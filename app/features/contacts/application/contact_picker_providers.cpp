#include "app/features/contacts/application/contact_picker_providers.h"

namespace halvoren {

const foundation::Provider<ContactPickerBuilder> contactPickerBuilderProvider =
    foundation::Provider<ContactPickerBuilder>::keepAlive(
        QStringLiteral("contactPickerBuilderProvider"),
        [](foundation::Ref&) { return ContactPickerBuilder(); });

}  // namespace halvoren
