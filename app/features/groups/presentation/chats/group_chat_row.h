// GroupChatRow: one chat of a group in the group page's chats section: the chat's picture (62 px), its title
// with "Main" for the group's main chat, a second line (creating, not a participant, or the chat list's
// preview of its last message) and the unread count — or, for a viewer outside the chat, a small lock. A
// chat still being created or not open to the viewer is dimmed. A tap opens, a long press (right click)
// asks for the actions; either only when given.
//
//   auto* row = new GroupChatRow(link, chatListRow, this);
//   row->setOnTap([this, link] { open(link); });
//
// At least 68 px high. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/groups/domain/group_chat_link.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatMessagesStrings;
class GroupsChatsStrings;

enum class GroupChatRowState { ready, creating, notParticipant };

GroupChatRowState groupChatRowState(const GroupChatLink& link);

// The row's second line.
QString groupChatRowSubtitle(const GroupsChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                             const GroupChatLink& link, const std::optional<ChatListItem>& chat);

class GroupChatRow : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 68;
  static constexpr double kAvatarSize = 62;

  GroupChatRow(const GroupChatLink& link, const std::optional<ChatListItem>& chat, QWidget* parent = nullptr);

  GroupChatRowState state() const { return state_; }
  QString subtitle() const { return subtitle_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GroupChatRowState state_;
  QString subtitle_;
};

}  // namespace halvoren
