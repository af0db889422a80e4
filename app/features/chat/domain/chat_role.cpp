#include "app/features/chat/domain/chat_role.h"

#include "app/features/chat/domain/chat_capabilities.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return u"OWNER"_s;
    case GroupRole::admin:
      return u"ADMIN"_s;
    case GroupRole::member:
      return u"MEMBER"_s;
    case GroupRole::externalGuest:
      break;
  }
  return u"EXTERNAL_GUEST"_s;
}

std::optional<GroupRole> groupRoleFromWire(const QString& text) {
  for (GroupRole role : {GroupRole::owner, GroupRole::admin, GroupRole::member, GroupRole::externalGuest}) {
    if (toWire(role) == text) return role;
  }
  return std::nullopt;
}

QString toString(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return u"GroupRole.owner"_s;
    case GroupRole::admin:
      return u"GroupRole.admin"_s;
    case GroupRole::member:
      return u"GroupRole.member"_s;
    case GroupRole::externalGuest:
      break;
  }
  return u"GroupRole.externalGuest"_s;
}

QList<QString> baselineCapabilities(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return ChatCapability::all;
    case GroupRole::admin:
      return {ChatCapability::manageParticipants, ChatCapability::pinMessage, ChatCapability::manageInfo};
    case GroupRole::member:
    case GroupRole::externalGuest:
      break;
  }
  return {};
}

bool roleHasCapability(GroupRole role, const QList<QString>& serverCapabilities, const QString& capability) {
  return serverCapabilities.contains(capability) || baselineCapabilities(role).contains(capability);
}

}  // namespace halvoren
