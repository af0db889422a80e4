#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/core/ui/list/pull_to_refresh.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/screen_find.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/conversation/chat_search_controller.h"
#include "app/features/chat/application/conversation/sync_domain.h"
#include "app/features/chat/application/outbox/bubble_upload_progress.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/domain/mention_targets.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/chat_background.h"
#include "app/features/chat/presentation/chat_list_labels.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/compose_bar/chat_drop_overlay.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/composer/composer_field_island.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"
#include "app/features/chat/presentation/media_cache_bubble_images.h"
#include "app/features/chat/presentation/media_viewer/chat_media_openers.h"
#include "app/features/chat/presentation/message_actions/chat_message_actions.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_pinned_banner.h"
#include "app/features/chat/presentation/screen/chat_screen_labels.h"
#include "app/features/chat/presentation/screen/chat_wallpaper_top_scrim.h"
#include "app/features/membership/application/blocked_users.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_list_rows_strings.h"
#include "app/l10n/chat_screen_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

#include <cmath>

namespace halvoren {

namespace {

const QString kChatArea = QStringLiteral("[Chat]");
constexpr double kPinnedBannerExtra = 52;
constexpr double kBottomBarFallback = 56;

QStringList localFilePaths(const QMimeData* mime) {
  QStringList paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

QCoro::Task<> pasteOnceSeeded(QPointer<ChatComposeBar> bar, QStringList paths) {
  if (!bar) co_return;
  auto seeded = bar->seeded();
  co_await seeded;
  if (!bar) co_return;
  auto pasted = bar->pasteFiles(std::move(paths));
  co_await pasted;
}

QCoro::Task<> sendOpenerText(std::weak_ptr<ChatController> weak, QString text) {
  auto controller = weak.lock();
  if (!controller) co_return;
  auto sent = controller->sendText(std::move(text));
  co_await sent;
}

// Pictures of the bubbles come through the media cache, their addresses from the chat's media proxy; the
// progress rings of sending media from what the screen follows of their uploads.
BubbleMessageRowBuilder::Media bubbleMedia(foundation::ProviderContainer& container,
                                           std::shared_ptr<const QHash<QString, double>> uploadProgress) {
  BubbleMessageRowBuilder::Media media;
  media.images = std::make_shared<MediaCacheBubbleImages>(container.read(imageLoaderProvider),
                                                          container.read(mediaCacheManagerProvider));
  media.proxy = std::make_shared<const ChatMediaProxy>(container.read(chatMediaProxyProvider));
  media.uploadProgress = [uploadProgress](const QString& localId) -> std::optional<double> {
    const auto it = uploadProgress->constFind(localId);
    return it == uploadProgress->cend() ? std::nullopt : std::optional<double>(*it);
  };
  return media;
}

bool showsUploadRing(const ChatMessage& m) {
  return m.isMine && !m.id && m.status == MessageDeliveryStatus::sending &&
         (std::holds_alternative<ImageContent>(m.content) ||
          std::holds_alternative<VideoContent>(m.content) || std::holds_alternative<AlbumContent>(m.content));
}

// The chat's newest page asked for again, for F5.
QCoro::Task<> reloadChat(std::weak_ptr<ChatController> weak) {
  if (auto controller = weak.lock()) co_await controller->reload();
}

}  // namespace

ChatScreen::ChatScreen(foundation::ProviderContainer& container, ChatArgs args, std::function<void()> onBack,
                       QWidget* parent)
    : QWidget(parent),
      container_(container),
      args_(std::move(args)),
      onBack_(std::move(onBack)),
      scope_(container, this),
      searchText_(std::make_unique<TextEditingController>()) {
  setObjectName(QStringLiteral("chat-screen"));
  // A control of the chat that goes from under the keyboard (a composer that turns read-only once a channel
  // has loaded) hands it to the chat's own first control, not to the window's next one (the rail's).
  markKeyboardPane(this);
  setAcceptDrops(true);
  if (args_.threadRootId) args_.unreadCount = 0;
  labels_ = container.read(chatScreenLabelsProvider)->of(ChatListTexts::of(this), locale().name());

  const ChatScreenKind initialKind = chatScreenKind(args_, std::nullopt);
  buildViews(initialKind);

  const auto chat = chatControllerProvider(key());
  std::weak_ptr<ChatController> weak = container.read(chat.notifier());
  list_->setBackfill([weak](qint64 id, foundation::DateTime at) -> QCoro::Task<bool> {
    if (auto controller = weak.lock()) return controller->loadUntilMessage(id, at);
    return []() -> QCoro::Task<bool> { co_return false; }();
  });
  list_->setUnreadBackfill([weak](int unreadCount) -> QCoro::Task<bool> {
    if (auto controller = weak.lock()) return controller->loadUntilFirstUnread(unreadCount);
    return []() -> QCoro::Task<bool> { co_return false; }();
  });
  // F5, wherever the focus is in the window, refreshes the chat in front and not the chats list beside or
  // behind it. Pulling the list does not: its top pages back through the history.
  pull_->setOnRefresh([weak] { return reloadChat(weak); });
  pull_->setShortcutScope(this);
  connect(list_, &MessageList::loadMoreRequested, this, [weak] {
    if (auto controller = weak.lock()) foundation::spawn(controller->loadMore(), kChatArea);
  });
  controller_ = weak;
  connect(list_->view(), &VirtualListView::scrolled, this, &ChatScreen::tellFollowingNewest);
  connect(list_->view(), &VirtualListView::layoutDone, this, &ChatScreen::tellFollowingNewest);
  connect(list_, &MessageList::rowsShown, this, [weak](qint64 messageId) {
    if (auto controller = weak.lock()) controller->rowsShown(messageId);
  });
  // A photo, album tile or video opens the media viewer over the thread; a file bubble the file preview.
  connect(list_, &MessageList::partTapped, this, [this](const QString& rowKey, const QString& part) {
    openChatBubblePart(&container_, key(), state_.messages, rowKey, part);
  });

  intents_ = std::make_unique<ChatScreenIntents>(
      args_,
      ChatScreenIntents::Actions{
          .sendText =
              [weak](const QString& text) { foundation::spawn(sendOpenerText(weak, text), kChatArea); },
          .attachFiles = [this](const QStringList& paths) { attachOpenerFiles(paths); },
          .requestJump = [this](const MessageJumpTarget& target) { requestJump(target); },
      });

  // The bottom bar exists before the first state, so that it restores the draft at once.
  ensureBottomBar(initialKind.notices);

  scope_.watch(listSyncStatusProvider(SyncDomain::messages(args_.chatId)), [this](const SyncStatus& s) {
    messagesSync_ = s;
    refreshHeader();
  });
  scope_.watch(listSyncStatusProvider(SyncDomain::chatMeta(args_.chatId)), [this](const SyncStatus& s) {
    metaSync_ = s;
    refreshHeader();
  });
  if (!args_.threadRootId) {
    scope_.watch(chatSearchControllerProvider(args_.chatId),
                 [this](const ChatSearchState& s) { onSearchState(s); });
  }
  scope_.listen(chat, [this](const std::optional<ChatState>& previous, const ChatState& next) {
    if (previous && next.videoAbortTick > previous->videoAbortTick) {
      showAppToast(this, ChatScreenStrings::of(this).chatScreenVideoTooLarge(),
                   {.kind = FeedbackKind::error});
    }
  });
  scope_.watch(blockedUserIdsProvider, [this](const QSet<qint64>& blocked) {
    if (blocked == blocked_) return;
    blocked_ = blocked;
    if (hasState_) showMessages();
  });
  scope_.watch(chat, [this](const ChatState& s) { onChatState(s); });
  // A head start for the first voice note of this chat.
  if (!initialKind.notices) {
    foundation::spawn(scope_.read(voiceRecorderControllerProvider.notifier())->prewarm(), kChatArea);
  }
}

void ChatScreen::buildViews(const ChatScreenKind& kind) {
  background_ = new ChatBackground(container_, kind.surface(), this);
  content_ = new QWidget();
  background_->setContent(content_);
  // Tab meets controls in the order they were made, not the order they are raised in: what is drawn over the
  // top of the messages (the bar, the search bar in its place, the pinned banner under it) is made before
  // them, so that it is walked first, and the composer under the messages after them.
  appBar_ = new ChatAppBar(content_);
  appBar_->setObjectName(QStringLiteral("chat-app-bar"));
  appBar_->setOnBack([this] { this->onBack(); }, ChatComposerStrings::of(this).chatAppBarBack());
  appBar_->setUntitledName(ChatListRowsStrings::of(this).chatRowUntitled());
  searchBar_ = new ChatSearchBar(searchText_.get(), ChatSearchLabels::of(this), content_);
  searchBar_->setObjectName(QStringLiteral("chat-search-bar"));
  searchBar_->hide();
  // Ctrl+F: the chat's own search (a thread has none).
  if (!args_.threadRootId) setScreenFind(this, [this] { openSearch(); });
  banner_ = new ChatPinnedBanner(content_);
  banner_->hide();
  banner_->setOnTap([this] { onPinnedBannerTap(); });
  banner_->setOnList([this] { openPinnedList(); }, ChatScreenStrings::of(this).chatScreenAllPinned());
  pull_ = new PullToRefresh(content_);
  pull_->setObjectName(QStringLiteral("chat-refresh"));
  pull_->setPullsRefresh(false);
  list_ = new MessageList(std::make_shared<BubbleMessageRowBuilder>(bubbleMedia(container_, uploadProgress_)),
                          content_);
  pull_->setBody(list_);
  list_->setLabels(labels_, kind.group, kind.channel);
  list_->setUnreadCountAtOpen(args_.unreadCount);
  list_->setFirstLoadRunning(true);
  list_->setClipboard(container_.read(clipboardProvider));
  list_->installEventFilter(this);
  actions_ = new ChatMessageActions(container_, list_, key());
  scrim_ = new ChatWallpaperTopScrim(container_, kind.surface(), content_);
  dropOverlay_ = new ChatDropOverlay(this);
  dropOverlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dropOverlay_->hide();
}

void ChatScreen::showMessages(bool opening) {
  // Messages of blocked members are not shown; the user's own always are.
  if (blocked_.isEmpty()) {
    list_->setMessages(state_.messages, opening);
    return;
  }
  QList<ChatMessage> shown;
  shown.reserve(state_.messages.size());
  for (const ChatMessage& m : state_.messages) {
    if (m.isMine || !m.senderId || !blocked_.contains(*m.senderId)) shown.append(m);
  }
  list_->setMessages(std::move(shown), opening);
}

void ChatScreen::refreshMentionNames() {
  const QList<MentionTargetParticipant> participants =
      state_.conversation ? mentionTargetParticipants(state_.conversation->participants)
                          : QList<MentionTargetParticipant>();
  QHash<QString, QString> names = mentionNamesFor(mentionTargetsFor(state_.messages, participants));
  // New names make every row again: only a change of them is handed on, not each new message.
  if (names == mentionNames_) return;
  mentionNames_ = names;
  list_->setMentionNames(std::move(names));
}

ChatScreen::~ChatScreen() {
  presenceSub_.cancel();
  // The compose bar saves its draft as it goes; it goes before the list it sits over.
  delete composeBar_;
  composeBar_ = nullptr;
  // The search bar edits the screen's own text controller, which goes with the screen's members.
  delete searchBar_;
  searchBar_ = nullptr;
}

void ChatScreen::onChatState(const ChatState& state) {
  const ChatState previous = state_;
  const bool first = !hasState_;
  state_ = state;
  hasState_ = true;
  const ChatScreenKind kind = chatScreenKind(args_, state.conversation);
  if (first || previous.conversation != state.conversation) {
    background_->fill()->setSurface(kind.surface());
    scrim_->setSurface(kind.surface());
    list_->setLabels(labels_, kind.group, kind.channel);
    ensureBottomBar(kind.notices);
    refreshNoticeFooter();
  }
  actions_->setState(state, {.isGroup = kind.group, .isChannel = kind.channel});
  if (first || previous.messages != state.messages || previous.conversation != state.conversation)
    refreshMentionNames();
  // The unread divider is counted back from the newest page, never from what the chat kept.
  if (!state.isLoadingInitial) list_->setFirstLoadRunning(false);
  if (first || previous.messages != state.messages) {
    // The newest unread message the server's first page brings (one the chat had not stored) is the chat
    // as it stood, read where the keyboard lands, not news to say as it opens.
    showMessages(first || previous.isLoadingInitial);
    followUploadProgress();
  }
  if (!state.isLoadingInitial) list_->placeUnreadBoundary();
  if (first || previous.isLoadingMore != state.isLoadingMore) list_->setLoadingMore(state.isLoadingMore);
  if (first || previous.peer != state.peer) {
    followPeerPresence(state.peer && !kind.broadcastLike() ? std::optional<qint64>(state.peer->id)
                                                           : std::nullopt);
  }
  if (first || previous.pinnedMessages != state.pinnedMessages) refreshPins();
  refreshHeader();
  intents_->onLoadingChanged(state.isLoadingInitial);
}

void ChatScreen::followUploadProgress() {
  QSet<QString> sending;
  for (const ChatMessage& m : state_.messages) {
    if (showsUploadRing(m)) sending.insert(m.localId);
  }
  for (auto it = uploadProgressSubs_.begin(); it != uploadProgressSubs_.end();) {
    if (sending.contains(it->first)) {
      ++it;
      continue;
    }
    uploadProgress_->remove(it->first);
    it = uploadProgressSubs_.erase(it);
  }
  for (const QString& localId : sending) {
    if (uploadProgressSubs_.count(localId) > 0) continue;
    uploadProgressSubs_.emplace(localId,
                                container_.listen(
                                    bubbleUploadProgressProvider(localId),
                                    [this, localId](const auto&, const std::optional<double>& progress) {
                                      if (progress) {
                                        uploadProgress_->insert(localId, *progress);
                                      } else {
                                        uploadProgress_->remove(localId);
                                      }
                                      list_->view()->viewport()->update();
                                    },
                                    true));
  }
}

std::optional<double> ChatScreen::shownUploadProgress(const QString& localId) const {
  const auto it = uploadProgress_->constFind(localId);
  return it == uploadProgress_->cend() ? std::nullopt : std::optional<double>(*it);
}

void ChatScreen::onSearchState(const ChatSearchState& state) {
  const bool wasOpen = search_.isOpen;
  search_ = state;
  if (args_.threadRootId) return;
  searchBar_->setState({.total = int(state.matches.size()),
                        .position = state.matches.isEmpty() ? 0 : state.index + 1,
                        .hasMore = state.hasMore,
                        .loading = state.isLoading,
                        .failed = state.failed,
                        .queryActionable = state.isQueryActionable()});
  auto controller = container_.read(chatSearchControllerProvider(args_.chatId).notifier());
  std::weak_ptr<ChatSearchController> weak = controller;
  searchBar_->setOnChanged([weak](const QString& q) {
    if (auto c = weak.lock()) c->setQuery(q);
  });
  const bool older = state.index + 1 < state.matches.size() || state.hasMore;
  searchBar_->setOnOlder(older ? std::function<void()>([weak] {
    if (auto c = weak.lock()) c->older();
  })
                               : std::function<void()>());
  searchBar_->setOnNewer(state.index >= 1 ? std::function<void()>([weak] {
    if (auto c = weak.lock()) c->newer();
  })
                                          : std::function<void()>());
  searchBar_->setOnClose([this] { closeSearch(); });
  if (wasOpen != state.isOpen) {
    appBar_->setVisible(!state.isOpen);
    searchBar_->setVisible(state.isOpen);
    refreshPins();
    layOut();
  }
  const bool inRange = state.index >= 0 && state.index < state.matches.size();
  intents_->onSearchMatch(inRange ? std::optional<MessageMatch>(state.matches.at(state.index))
                                  : std::nullopt);
}

bool ChatScreen::isSearchShown() const { return !args_.threadRootId && search_.isOpen; }

void ChatScreen::openSearch() {
  if (args_.threadRootId) return;
  container_.read(chatSearchControllerProvider(args_.chatId).notifier())->open();
}

void ChatScreen::closeSearch() {
  searchText_->clear();
  intents_->forgetSearchMatch();
  if (!args_.threadRootId) container_.read(chatSearchControllerProvider(args_.chatId).notifier())->close();
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void ChatScreen::requestJump(const MessageJumpTarget& target) {
  jumps_.append(target);
  // Each request is followed, the same target twice included; the list ends an older jump itself.
  QMetaObject::invokeMethod(
      this,
      [this, target] {
        foundation::spawn(list_->scrollToMessage(target.messageId, target.sentAt), kChatArea);
      },
      Qt::QueuedConnection);
}

void ChatScreen::attachOpenerFiles(const QStringList& paths) {
  foundation::spawn(pasteOnceSeeded(QPointer<ChatComposeBar>(composeBar_), paths), kChatArea);
}

void ChatScreen::ensureBottomBar(bool notices) {
  if (notices && !noticeFooter_) {
    delete composeBar_;
    composeBar_ = nullptr;
    noticeFooter_ = new WorkspaceNoticeFooter(&container_, content_);
    noticeFooter_->installEventFilter(this);
    noticeFooter_->show();
  } else if (!notices && !composeBar_) {
    delete noticeFooter_;
    noticeFooter_ = nullptr;
    composeBar_ = new ChatComposeBar(container_, args_, content_);
    composeBar_->installEventFilter(this);
    composerEditor_ = composeBar_->composer()->field()->input()->textEdit();
    composerEditor_->installEventFilter(this);
    composeBar_->show();
  } else {
    return;
  }
  bottomBarHeight_.reset();
  layOut();
}

double ChatScreen::listTopInset() const {
  double top = isSearchShown() ? kSearchBarHeight : kTopBarHeight;
  if (isPinnedBannerShown()) top += kPinnedBannerExtra;
  return top;
}

double ChatScreen::listBottomInset() const { return bottomBarHeight_.value_or(kBottomBarFallback); }

void ChatScreen::layOut() {
  if (!list_) return;
  const int w = width();
  background_->setGeometry(rect());
  pull_->setGeometry(0, 0, w, height());
  const double top = listTopInset();
  pull_->setTopInset(int(top));
  scrim_->setGeometry(0, 0, w, int(top + 16));
  appBar_->setGeometry(0, 0, w, int(kTopBarHeight));
  searchBar_->setGeometry(0, 0, w, int(kSearchBarHeight));
  const int bannerTop = int(isSearchShown() ? kSearchBarHeight : kTopBarHeight);
  banner_->setGeometry(0, bannerTop, w, ChatPinnedBanner::kHeight);
  if (QWidget* bottom = composeBar_ ? static_cast<QWidget*>(composeBar_) : noticeFooter_) {
    const int h = bottom->hasHeightForWidth() ? bottom->heightForWidth(w) : bottom->sizeHint().height();
    bottom->setGeometry(0, height() - h, w, h);
    bottom->raise();
  }
  scrim_->raise();
  appBar_->raise();
  searchBar_->raise();
  banner_->raise();
  dropOverlay_->setGeometry(rect());
  dropOverlay_->raise();
  list_->setInsets(top, listBottomInset());
  syncBottomBarHeight();
}

void ChatScreen::syncBottomBarHeight() {
  QWidget* bottom = composeBar_ ? static_cast<QWidget*>(composeBar_) : noticeFooter_;
  if (!bottom || bottom->height() <= 0) return;
  const double h = bottom->height();
  if (bottomBarHeight_ && std::abs(*bottomBarHeight_ - h) < 0.5) return;
  bottomBarHeight_ = h;
  list_->setInsets(listTopInset(), h);
}

void ChatScreen::resizeEvent(QResizeEvent*) { layOut(); }

bool ChatScreen::endReachesNewest(const QKeyEvent* key) const {
  if (key->key() != Qt::Key_End) return false;
  const Qt::KeyboardModifiers held =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Ctrl+End from the composer is the list's End whatever the composer holds; plain End only while it is
  // empty, where there is no line end for the caret to go to. Shift+End still selects.
  return held == Qt::ControlModifier ||
         (held == Qt::NoModifier &&
          composeBar_->composer()->field()->input()->textEdit()->document()->isEmpty());
}

void ChatScreen::tellFollowingNewest() {
  // While the list stands at its newest message the chat keeps only its newest pages. A list on its way
  // somewhere (an animation to a message or to the newest) or out of sight (a viewer over it, whose pages
  // must stay) stands nowhere yet.
  const auto controller = controller_.lock();
  if (!controller) return;
  const bool atNewest = list_->isVisible() && list_->standsAtNewest();
  // What stays must fill the view again after a cut: twice what fills it now, for the rows that come are
  // not all as tall as those on screen, and the wheel's first turn up finds rows there.
  if (atNewest) controller->keepForView(2 * qsizetype(list_->messagesFillingView()));
  controller->setFollowingNewest(atNewest);
}

bool ChatScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    tellFollowingNewest();
  // Compared as a widget: while the compose bar is destroyed its editor is a QPlainTextEdit no longer.
  if (composerEditor_ && watched == composerEditor_.data() && event->type() == QEvent::KeyPress &&
      endReachesNewest(static_cast<QKeyEvent*>(event))) {
    // The keyboard stays in the composer while the member reads back with the wheel: End there goes to the
    // newest message as End on the list does.
    list_->showNewest();
    return true;
  }
  const bool bottom = watched == composeBar_ || watched == noticeFooter_;
  if (bottom && event->type() == QEvent::LayoutRequest) {
    QMetaObject::invokeMethod(
        this, [this] { layOut(); }, Qt::QueuedConnection);
  }
  if (watched == list_ && event->type() == QEvent::MouseButtonPress) {
    // A tap on the list that no message takes lets the keyboard go.
    if (QWidget* focused = QApplication::focusWidget(); focused && !list_->isAncestorOf(focused))
      focused->clearFocus();
  }
  return QWidget::eventFilter(watched, event);
}

bool ChatScreen::mayTakeDrop() const {
  return composeBar_ && composeBar_->canPost() && !composeBar_->isEditing();
}

bool ChatScreen::isDropHighlightShown() const { return dropOverlay_->isVisible(); }

void ChatScreen::dragEnterEvent(QDragEnterEvent* event) {
  if (localFilePaths(event->mimeData()).isEmpty()) return;
  event->acceptProposedAction();
  if (mayTakeDrop()) {
    dropOverlay_->setGeometry(rect());
    dropOverlay_->show();
    dropOverlay_->raise();
  }
}

void ChatScreen::dragMoveEvent(QDragMoveEvent* event) {
  if (!localFilePaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ChatScreen::dragLeaveEvent(QDragLeaveEvent*) { dropOverlay_->hide(); }

void ChatScreen::dropEvent(QDropEvent* event) {
  dropOverlay_->hide();
  const QStringList paths = localFilePaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  if (!mayTakeDrop()) return;
  auto pasted = composeBar_->pasteFiles(paths);
  foundation::spawn(std::move(pasted), kChatArea);
}

void ChatScreen::onBack() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  if (onBack_) {
    onBack_();
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(container_, this), kChatArea);
}

}  // namespace halvoren
