#include "app/core/ui/inputs/person_name_input_filter.h"

#include "app/core/utils/person_names.h"

namespace halvoren {

TextEditingValue personNameInputFilter(const TextEditingValue& previous, const TextEditingValue& next) {
  const TextEditValue formatted = PersonNameInputFormatter::formatEditUpdate(
      TextEditValue{previous.text, previous.cursor, previous.cursor},
      TextEditValue{next.text, next.cursor, next.cursor});
  return TextEditingValue{formatted.text, formatted.selectionEnd};
}

}  // namespace halvoren
