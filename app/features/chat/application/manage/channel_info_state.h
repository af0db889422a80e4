// ChannelInfoState: the information screen of a broadcast channel, its invite sheet and its subscriber list
// read it. Beside the shared fields it says whether the roster could be listed (canManage), which the screens
// take as the user's right to manage the channel.
//
//   if (state.canEdit()) showEditButton();
//
// A plain value; see ChatInfoState.
#pragma once

#include "app/features/chat/application/manage/chat_info_state.h"

namespace halvoren {

struct ChannelInfoState : ChatInfoState {
  bool canManage = false;  // the roster request of the last completed load succeeded

  // A manager whose roster entry is missing may edit; otherwise the entry must carry MANAGE_INFO.
  bool canEdit() const;
  bool isOwner() const;

  bool operator==(const ChannelInfoState&) const = default;
};

}  // namespace halvoren
