// MinistryChatRow: one chat of a ministry in the ministry page's chats section: the chat's picture (62 px,
// corner radius 20), its title with "Main" for the ministry's main chat, a second line (creating, not a
// participant, or the chat list's preview of its last message) and the unread count — or, for a viewer
// outside the chat, a small lock. A chat still being created or closed to the viewer is dimmed. A tap opens,
// a long press (right click) asks for the actions; either only when given.
//
//   auto* row = new MinistryChatRow(link, chatListRow, /*showDivider=*/index > 0, this);
//   row->setOnTap([this, link] { open(link); });
//
// At least 68 px high. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatMessagesStrings;
class MinistriesChatsStrings;

enum class MinistryChatRowState { ready, creating, notParticipant };

MinistryChatRowState ministryChatRowState(const MinistryChatLink& link);

// The row's second line.
QString ministryChatRowSubtitle(const MinistriesChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                                const MinistryChatLink& link, const std::optional<ChatListItem>& chat);

class MinistryChatRow : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 68;
  static constexpr double kAvatarSize = 62;
  static constexpr double kAvatarRadius = 20;

  MinistryChatRow(const MinistryChatLink& link, const std::optional<ChatListItem>& chat, bool showDivider,
                  QWidget* parent = nullptr);

  MinistryChatRowState state() const { return state_; }
  QString subtitle() const { return subtitle_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MinistryChatRowState state_;
  QString subtitle_;
  bool showDivider_ = false;
};

}  // namespace halvoren
