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

#include "app/features/chat/application/manage/channel_info_state.h"
#include "app/features/chat/presentation/group_info/chat_info_frame.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

QCoro::Task<> showChannelInviteSheet(QWidget* context, foundation::ProviderContainer* container,
                                     qint64 chatId);

class ChannelInfoScreen : public ChatInfoFrame {
  Q_OBJECT

 public:
  enum class Tab { media, files, links, voice };

  ChannelInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent = nullptr);

  Tab selectedTab() const { return static_cast<Tab>(tabIndex()); }
  void selectTab(Tab tab) { selectTabIndex(static_cast<int>(tab)); }

  QCoro::Task<> openOverflowMenu();
  QCoro::Task<> leave();
  QCoro::Task<> editDetails();
  QCoro::Task<> openPhotoSheet();
  void openInviteSheet();

 protected:
  void retryLoad() override;

 private:
  void render();
  void renderBar(const ChannelInfoState& state);
  QWidget* buildDynamic(const ChannelInfoState& state);
  QWidget* buildHeader(const ChannelInfoState& state, QWidget* parent);
};

}  // namespace halvoren
