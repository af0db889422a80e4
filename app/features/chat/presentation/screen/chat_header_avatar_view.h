// chatHeaderAvatarView: the widget at the end of a chat's top bar for the header's avatar — the round badge
// of the saved-messages, service and news chats, the organisation's notice avatar, or the photo (or initials)
// of a group, a channel or the peer; nothing for a header without one.
//
//   bar->setAvatar(chatHeaderAvatarView(header.avatar, noticeWorkspace, bar));   // null: no avatar
//
// 40 px. UI thread only; the parent owns the widget.
#pragma once

#include "app/features/chat/presentation/list_rows/workspace_notice_records.h"
#include "app/features/chat/presentation/screen/chat_header_model.h"

#include <optional>

class QWidget;

namespace halvoren {

QWidget* chatHeaderAvatarView(const ChatHeaderAvatar& avatar, const std::optional<NoticeWorkspace>& workspace,
                              QWidget* parent);

}  // namespace halvoren
