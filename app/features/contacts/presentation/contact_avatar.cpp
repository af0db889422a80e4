#include "app/features/contacts/presentation/contact_avatar.h"

namespace halvoren {

ContactAvatar::ContactAvatar(const Contact& contact, double size, QWidget* parent)
    : HalvorenAvatar(contact.shownName(), contact.accent(), size, parent) {
  setObjectName(QStringLiteral("contact-avatar"));
  setContact(contact);
}

void ContactAvatar::setContact(const Contact& contact) {
  setName(contact.shownName());
  setInitials(contact.initials());
  setColorSeed(contact.accent());
  setHeroTag(contact.heroTag());
  setAvatarUrl(contact.avatarUrl);
}

}  // namespace halvoren
