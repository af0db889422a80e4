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

#include "app/features/chat/manage/group_info_state.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class HalvorenSegmentedBar;
struct GroupInfoContext;

class GroupInfoScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Tab { participants, media, files, links, voice };

  GroupInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent = nullptr);

  QStackedWidget* body() const { return stack_; }
  AuthTopBar* topBar() const { return bar_; }
  Tab selectedTab() const { return tab_; }
  void selectTab(Tab tab);
  // The sound tile's action: mutes or unmutes the chat through the chats list.
  void toggleMuted();
  bool isMuted() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GroupInfoContext actionContext();
  void render();
  void renderBar(const GroupInfoState& state);
  QWidget* buildPage(const GroupInfoState& state);
  QWidget* buildHeader(const GroupInfoState& state, QWidget* parent);
  QWidget* buildTiles(const GroupInfoState& state, QWidget* parent);
  QWidget* buildSettings(const GroupInfoState& state, QWidget* parent);
  QWidget* buildParticipants(const GroupInfoState& state, QWidget* parent);
  void ensureTabViews(const GroupInfoState& state);
  void showTab();

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  Tab tab_ = Tab::participants;
  AuthTopBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* pageColumn_ = nullptr;
  QWidget* dynamic_ = nullptr;  // header, tiles and settings: rebuilt on each state
  HalvorenSegmentedBar* tabs_ = nullptr;
  QWidget* participants_ = nullptr;
  QList<QWidget*> contentTabs_;  // media, files, links, voice; built once
  std::optional<bool> tabsManage_;
};

}  // namespace halvoren
