// ChatScreen: the screen of one conversation — a personal chat, a group, a channel, saved messages, the
// service chat, an organisation's notices, the platform's news, or the comment thread under a channel post.
// Back to front: the message list over the chat's wallpaper; the top bar (or the search bar in its place)
// with the pinned banner under it, over the wallpaper's scrim; the compose bar at the bottom (a notice
// footer in a notices chat); and, while files are dragged over it, the drop highlight.
//
//   auto* screen = new ChatScreen(container, ChatArgs{.chatId = 42, .title = u"Youth"_s}, {}, parent);
//   auto* inPane = new ChatScreen(container, args, [this] { clearSelection(); }, pane);   // back clears it
//
// Everything it shows comes from the chat's controller (chatControllerProvider of the chat and thread) and
// the chat's search controller; it holds only what the screen itself does once (the opener's text, files and
// jump), the last search match, the pin cursor and the bars' heights. UI thread only; the container must
// outlive the screen.
#pragma once

#include "app/core/offline/sync_status.h"
#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/conversation/chat_search_state.h"
#include "app/features/chat/application/conversation/chat_state.h"
#include "app/features/chat/presentation/open/chat_args.h"
#include "app/features/chat/presentation/screen/chat_header_model.h"
#include "app/features/chat/presentation/screen/chat_screen_intents.h"
#include "app/features/presence/domain/peer_presence.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QtCore/QHash>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

class QKeyEvent;

namespace halvoren {

class ChatAppBar;
class ChatBackground;
class ChatComposeBar;
class ChatController;
class ChatDropOverlay;
class ChatListLabels;
class ChatPinnedBanner;
class PullToRefresh;
class ChatSearchBar;
struct ChatScreenKind;
class ChatWallpaperTopScrim;
class GlassIconButton;
class ChatMessageActions;
class MessageList;
class TextEditingController;
class WorkspaceNoticeFooter;

class ChatScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kTopBarHeight = 54;
  static constexpr double kSearchBarHeight = 104;

  ChatScreen(foundation::ProviderContainer& container, ChatArgs args, std::function<void()> onBack = {},
             QWidget* parent = nullptr);
  ~ChatScreen() override;

  const ChatArgs& args() const { return args_; }
  ChatKey key() const { return {args_.chatId, args_.threadRootId}; }
  const ChatHeaderModel& header() const { return header_; }
  // The subtitle as the bar shows it (after the offline rule).
  QString shownSubtitle() const;
  bool isSearchShown() const;
  bool isPinnedBannerShown() const;
  ChatAppBar* appBar() const { return appBar_; }
  ChatSearchBar* searchBar() const { return searchBar_; }
  ChatPinnedBanner* pinnedBanner() const { return banner_; }
  MessageList* messageList() const { return list_; }
  ChatComposeBar* composeBar() const { return composeBar_; }
  WorkspaceNoticeFooter* noticeFooter() const { return noticeFooter_; }
  bool isDropHighlightShown() const;
  double listTopInset() const;
  double listBottomInset() const;

  // What the progress ring of an own photo or video that is being sent shows (0 to 1); none while nothing
  // of it is in flight.
  std::optional<double> shownUploadProgress(const QString& localId) const;

  // Every jump the screen asked the message list for, oldest first (the list follows each at once).
  const QList<MessageJumpTarget>& jumpsRequested() const { return jumps_; }

  void openSearch();
  void closeSearch();
  void onPinnedBannerTap();
  void onBack();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The message list over the wallpaper, the bars above it and the drop overlay.
  void buildViews(const ChatScreenKind& kind);
  void onChatState(const ChatState& state);
  void followUploadProgress();
  // Tells the chat's controller whether its list stands at the newest message.
  void tellFollowingNewest();
  void showMessages(bool opening = false);
  // The names mentions show by, from the chat's participants and the people the loaded messages mention.
  void refreshMentionNames();
  void onSearchState(const ChatSearchState& state);
  void followPeerPresence(std::optional<qint64> peerUserId);
  void refreshHeader();
  void armSubtitleTick(const std::shared_ptr<foundation::Clock>& clock);
  void applyHeaderTapTarget(ChatHeaderTapTarget target);
  void applyHeaderAvatar(const ChatHeaderAvatar& avatar);
  void refreshActions();
  void refreshPins();
  void ensureBottomBar(bool notices);
  // Whether `key`, pressed in the composer, takes the list to its newest message.
  bool endReachesNewest(const QKeyEvent* key) const;
  void refreshNoticeFooter();
  void layOut();
  void syncBottomBarHeight();
  void requestJump(const MessageJumpTarget& target);
  void attachOpenerFiles(const QStringList& paths);
  void openPinnedList();
  void openPeerProfile();
  void openBroadcastInfo();
  void openTask();
  bool mayTakeDrop() const;
  QString pinnedAuthor(std::optional<qint64> senderId) const;

  foundation::ProviderContainer& container_;
  ChatArgs args_;
  std::function<void()> onBack_;
  foundation::ConsumerScope scope_;
  std::unique_ptr<ChatScreenIntents> intents_;
  std::shared_ptr<const ChatListLabels> labels_;
  std::weak_ptr<ChatController> controller_;

  ChatState state_;
  bool hasState_ = false;
  ChatSearchState search_;
  SyncStatus messagesSync_;
  SyncStatus metaSync_;
  PeerPresence peerPresence_;
  std::optional<qint64> presenceUserId_;
  foundation::Subscription presenceSub_;
  ChatHeaderModel header_;
  // Reads the header again when its "last seen" words change with time alone.
  foundation::Timer subtitleTick_;
  std::optional<foundation::DateTime> subtitleTickAt_;
  std::optional<ChatHeaderTapTarget> shownTapTarget_;
  // Whether the header's "Connecting…" of the connection lost now was said to screen readers.
  bool connectingSaid_ = false;
  std::optional<ChatHeaderAvatar> shownAvatar_;
  std::optional<std::pair<bool, bool>> shownActions_;
  std::optional<double> bottomBarHeight_;
  QList<MessageJumpTarget> jumps_;
  // The upload progress of each sending photo and video bubble, read by its row when painted.
  std::shared_ptr<QHash<QString, double>> uploadProgress_ = std::make_shared<QHash<QString, double>>();
  std::map<QString, foundation::Subscription> uploadProgressSubs_;

  ChatBackground* background_;
  QWidget* content_;
  ChatMessageActions* actions_ = nullptr;  // owned by the list
  QSet<qint64> blocked_;
  QHash<QString, QString> mentionNames_;
  PullToRefresh* pull_;  // around the list; F5 alone refreshes
  MessageList* list_;
  ChatWallpaperTopScrim* scrim_;
  ChatAppBar* appBar_;
  std::unique_ptr<TextEditingController> searchText_;
  ChatSearchBar* searchBar_;
  ChatPinnedBanner* banner_;
  // The compose bar's text field, where End may take the list to its newest message; null without the bar.
  QPointer<QWidget> composerEditor_;
  ChatComposeBar* composeBar_ = nullptr;
  WorkspaceNoticeFooter* noticeFooter_ = nullptr;
  ChatDropOverlay* dropOverlay_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
