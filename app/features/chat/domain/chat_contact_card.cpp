#include "app/features/chat/domain/chat_contact_card.h"

namespace halvoren {

std::optional<QString> lastNameInitialOf(const std::optional<QString>& lastName) {
  if (!lastName) return std::nullopt;
  const QString trimmed = lastName->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // A letter outside the basic plane is two code units; never cut it in half.
  return trimmed.left(trimmed.front().isHighSurrogate() ? 2 : 1).toUpper();
}

ContactSharedContent sharedContactOf(const ChatContactCard& card) {
  return ContactSharedContent{.userId = card.userId.value_or(0),
                              .firstName = card.firstName,
                              .lastNameInitial = lastNameInitialOf(card.lastName),
                              .username = card.username,
                              .avatarUrl = card.avatarUrl};
}

}  // namespace halvoren
