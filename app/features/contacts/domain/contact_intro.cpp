#include "app/features/contacts/domain/contact_intro.h"

namespace halvoren {

QString InboundIntro::displayName() const {
  if (lastNameInitial) return firstName + u' ' + *lastNameInitial + u'.';
  return firstName;
}

std::optional<QString> nonBlankText(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text;
}

}  // namespace halvoren
