#include "app/features/chat/domain/chat_participant_info.h"

#include "app/features/chat/domain/chat_message_people.h"
#include "halvoren_api/model/chats_models.h"

namespace halvoren {

GroupRole groupRoleFromApi(api::ChatRole role) {
  switch (role) {
    case api::ChatRole::OWNER:
      return GroupRole::owner;
    case api::ChatRole::ADMIN:
      return GroupRole::admin;
    case api::ChatRole::MEMBER:
      return GroupRole::member;
    case api::ChatRole::EXTERNAL_GUEST:
      break;
  }
  return GroupRole::externalGuest;
}

ChatParticipantInfo ChatParticipantInfo::fromDto(const api::ChatUserResponse& user) {
  ChatParticipantInfo p;
  p.id = user.id;
  p.firstName = user.firstName;
  p.lastName = user.lastName;
  p.username = user.username;
  p.avatarUrl = user.avatarUrl;
  return p;
}

ChatParticipantInfo ChatParticipantInfo::fromParticipantDto(const api::ChatParticipantResponse& participant) {
  ChatParticipantInfo p;
  p.id = participant.id;
  p.firstName = participant.firstName;
  p.lastName = participant.lastName;
  p.username = participant.username;
  p.avatarUrl = participant.avatarUrl;
  p.role = groupRoleFromApi(participant.role);
  p.joinedAt = participant.joinedAt;
  if (participant.effectiveCapabilities) {
    p.capabilities =
        QSet<QString>(participant.effectiveCapabilities->begin(), participant.effectiveCapabilities->end());
  }
  if (participant.capabilityOverride) {
    p.capabilityOverride =
        QSet<QString>(participant.capabilityOverride->begin(), participant.capabilityOverride->end());
  }
  return p;
}

QString ChatParticipantInfo::displayName() const {
  return chatPersonDisplayName(firstName, lastName, username);
}

ChatParticipantInfo ChatParticipantInfo::withName(QString first, std::optional<QString> last,
                                                  std::optional<QString> user) const {
  ChatParticipantInfo copy = *this;
  copy.firstName = std::move(first);
  copy.lastName = std::move(last);
  copy.username = std::move(user);
  return copy;
}

ChatParticipantInfo ChatParticipantInfo::withAvatarUrl(std::optional<QString> url) const {
  ChatParticipantInfo copy = *this;
  copy.avatarUrl = std::move(url);
  return copy;
}

bool ChatParticipantInfo::hasCapability(const QString& name) const {
  return capabilities.contains(name) || baselineCapabilities(role).contains(name);
}

}  // namespace halvoren
