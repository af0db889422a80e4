// ChatParticipantInfo: one member of a chat's roster with the role and capabilities the server reports, as
// the group and channel screens, the composer and the pin rules read it.
//
//   auto member = ChatParticipantInfo::fromParticipantDto(reply);   // role, effective capabilities, override
//   if (member.hasCapability(ChatCapability::pinMessage)) …        // the server's list or the role's
//   baseline label->setText(member.displayName());                         // "Ann Lee", else the user name,
//   else ""
//
// A chat object's own participant list carries no roles: fromDto makes each a member without capabilities.
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_role.h"
#include "foundation/time/date_time.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct ChatUserResponse;
struct ChatParticipantResponse;
enum class ChatRole : int;
}  // namespace api

// The role of a wire role value, matched by position (OWNER is owner, …, EXTERNAL_GUEST externalGuest).
GroupRole groupRoleFromApi(api::ChatRole role);

struct ChatParticipantInfo {
  qint64 id = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  GroupRole role = GroupRole::member;
  std::optional<foundation::DateTime> joinedAt;
  QSet<QString> capabilities;  // the server's effective capabilities; empty when not given
  std::optional<QSet<QString>> capabilityOverride;  // the per-participant override the server reports

  static ChatParticipantInfo fromDto(const api::ChatUserResponse& user);
  static ChatParticipantInfo fromParticipantDto(const api::ChatParticipantResponse& participant);

  QString displayName() const;
  ChatParticipantInfo withName(QString first, std::optional<QString> last, std::optional<QString> user) const;
  ChatParticipantInfo withAvatarUrl(std::optional<QString> url) const;
  // The server lists it, or the role grants it whatever the server lists.
  bool hasCapability(const QString& name) const;

  bool operator==(const ChatParticipantInfo&) const = default;
};

}  // namespace halvoren
