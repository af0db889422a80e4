// ChatInfoState: what the information screens of a channel and of a group chat share: the chat with its
// roster, the signed-in user's id, the load, the busy flag of each kind of change, and the invite links.
// ChannelInfoState and GroupInfoState extend it with their own fields and derived permissions.
//
//   const GroupInfoState& s = container.read(groupInfoControllerProvider(chatId));
//   if (s.isAvatarBusy) showSpinnerOnPhoto();
//   std::optional<ChatParticipantInfo> me = s.me();
//
// Equality is by value; the load error by identity (one failure, one object). A plain value; UI thread
// only for the error it carries.
#pragma once

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_invite_link.h"
#include "app/features/chat/domain/chat_conversation.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

struct ChatInfoState {
  std::optional<ChatConversation> conversation;  // with its roster once listed
  std::optional<qint64> currentUserId;           // read once when the controller starts
  bool isLoading = true;                         // a load or explicit refresh runs
  std::shared_ptr<const ChatException> loadError;
  bool isBusy = false;                         // details, roster, settings, delete or leave
  bool isAvatarBusy = false;                   // the chat's photo is being changed or removed
  bool isInviteBusy = false;                   // an invite link is being created or revoked
  bool isInvitesLoading = false;               // the invite list is being fetched
  std::optional<ChatInviteLink> activeInvite;  // the link created last while the controller lives
  QList<ChatInviteSummary> invites;

  // The roster entry of the signed-in user; none without a conversation, a user id, or that entry.
  std::optional<ChatParticipantInfo> me() const;

  bool operator==(const ChatInfoState&) const = default;
};

}  // namespace halvoren
