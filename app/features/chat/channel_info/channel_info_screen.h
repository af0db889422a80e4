// ChannelInfoScreen: one broadcast channel ("/chat/:chatId/channel"): its photo, title, subscriber count and
// description, the subscribers and visibility rows, the notifications switch, sharing by invite links for
// managers, and the media, files, links and voice tabs. A manager edits the name and description and changes
// the photo; anyone but the owner may leave. It shows the channel's ChannelInfoState and calls its
// ChannelInfoController; outcome toasts go to the overlay taken before each operation.
//
//   auto* screen = new ChannelInfoScreen(container, chatId);
//   co_await showChannelInviteSheet(this, &container, chatId);   // the invite sheet of a channel
//
// Keys: "channel-info-loading", "channel-info-error" (Retry "channel-info-error-retry"), "channel-info-edit",
// "channel-info-overflow", "channel-info-leave", "channel-info-avatar", "channel-info-avatar-busy",
// "channel-info-subscribers", "channel-info-visibility", "channel-info-share", "channel-info-tabs".
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/manage/channel_info_state.h"

#include "foundation/async/task.h"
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

QCoro::Task<> showChannelInviteSheet(QWidget* context, foundation::ProviderContainer* container,
                                     qint64 chatId);

class ChannelInfoScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Tab { media, files, links, voice };

  ChannelInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent = nullptr);

  QStackedWidget* body() const { return stack_; }
  AuthTopBar* topBar() const { return bar_; }
  Tab selectedTab() const { return tab_; }
  void selectTab(Tab tab);

  QCoro::Task<> openOverflowMenu();
  QCoro::Task<> leave();
  QCoro::Task<> editDetails();
  QCoro::Task<> openPhotoSheet();
  void openInviteSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBar(const ChannelInfoState& state);
  void buildPage();
  QWidget* buildDynamic(const ChannelInfoState& state);
  void ensureTabViews(const ChannelInfoState& state);
  void showTab();

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  Tab tab_ = Tab::media;
  AuthTopBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* pageColumn_ = nullptr;
  QWidget* dynamic_ = nullptr;
  HalvorenSegmentedBar* tabs_ = nullptr;
  QList<QWidget*> contentTabs_;
  std::optional<bool> tabsManage_;
};

}  // namespace halvoren
