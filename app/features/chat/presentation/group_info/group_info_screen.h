// GroupInfoScreen: one group chat ("/chat/:chatId/info"): the name and member count in the top bar with the
// Edit pill and the overflow button, the photo and description, the Add, Invite and Sound tiles, the group
// settings for those who may change them, and the participants, media, files, links and voice tabs. It shows
// the chat's GroupInfoState and starts every change through group_info_actions.h.
//
//   auto* screen = new GroupInfoScreen(container, chatId);
//
// Keys: "group-info-loading", "group-info-load-error" (Retry "group-info-load-error-retry"),
// "group-info-edit", "group-info-overflow", "group-info-avatar", "group-info-avatar-busy",
// "group-info-add-participants", "group-info-invite-link", "group-info-mute",
// "group-info-history-visibility", "group-info-members-can-pin" (its switch
// "group-info-members-can-pin-switch"), "group-info-tabs", "group-participant-<userId>". UI thread only; the
// container outlives the screen.
#pragma once

#include "app/features/chat/application/manage/group_info_state.h"
#include "app/features/chat/presentation/group_info/chat_info_frame.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

struct GroupInfoContext;

class GroupInfoScreen : public ChatInfoFrame {
  Q_OBJECT

 public:
  enum class Tab { participants, media, files, links, voice };

  GroupInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent = nullptr);

  Tab selectedTab() const { return static_cast<Tab>(tabIndex()); }
  void selectTab(Tab tab) { selectTabIndex(static_cast<int>(tab)); }
  // The sound tile's action: mutes or unmutes the chat through the chats list.
  void toggleMuted();
  bool isMuted() const;

 protected:
  void retryLoad() override;

 private:
  GroupInfoContext actionContext();
  void render();
  void renderBar(const GroupInfoState& state);
  QWidget* buildHeader(const GroupInfoState& state, QWidget* parent);
  QWidget* buildTiles(const GroupInfoState& state, QWidget* parent);
  QWidget* buildSettings(const GroupInfoState& state, QWidget* parent);
  QWidget* buildParticipants(const GroupInfoState& state, QWidget* parent);
};

}  // namespace halvoren
