#include "app/features/family/application/child_birth_date_picker.h"

namespace halvoren {

const foundation::Provider<ChildBirthDatePicker> childBirthDatePickerProvider =
    foundation::Provider<ChildBirthDatePicker>::keepAlive(
        QStringLiteral("childBirthDatePickerProvider"),
        [](foundation::Ref&) { return ChildBirthDatePicker(); });

}  // namespace halvoren
