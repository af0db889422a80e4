#include "app/features/membership/domain/member_contact_adapter.h"

namespace halvoren {

Contact MemberContactAdapter::toContact(const api::WorkspaceMemberResponse& member) {
  Contact contact;
  contact.userId = member.userId;
  contact.firstName = member.firstName;
  contact.lastName = member.lastName;
  contact.phone = member.phone;
  contact.username = member.username;
  contact.avatarUrl = member.avatarUrl;
  contact.source = QStringLiteral("WORKSPACE");
  contact.title = member.displayTitle;
  contact.isFavorite = false;
  contact.isWorkspaceMember = true;
  contact.isGuest = false;
  return contact;
}

}  // namespace halvoren
