// The chat screen's top region: the header by chat kind, its action buttons and taps, the pinned banner and
// the notices chat's footer.
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/features/contacts/application/person_profile_opener.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/icons.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"
#include "app/features/chat/presentation/message_menus/pinned_messages_view.h"
#include "app/features/chat/presentation/screen/chat_header_avatar_view.h"
#include "app/features/chat/presentation/screen/chat_pinned_banner.h"
#include "app/features/presence/application/presence_providers.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/chat_screen_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>

namespace halvoren {

namespace {

const QString kHeaderArea = QStringLiteral("[Chat]");
constexpr char32_t kTaskGlyph = 0xE186;  // check square

std::optional<QString> noticeWorkspaceName(foundation::ProviderContainer& container,
                                           const std::optional<ChatConversation>& conversation) {
  if (!conversation || !conversation->workspaceId) return std::nullopt;
  const auto sources = container.read(workspaceLogoSourcesProvider);
  if (sources) {
    for (const WorkspaceLogoSource& ws : *sources) {
      if (ws.id == *conversation->workspaceId) return ws.name;
    }
  }
  return QString();
}

std::optional<NoticeWorkspace> noticeWorkspace(foundation::ProviderContainer& container,
                                               const std::optional<ChatConversation>& conversation) {
  if (!conversation || !conversation->workspaceId) return std::nullopt;
  const auto sources = container.read(workspaceLogoSourcesProvider);
  if (!sources) return std::nullopt;
  for (const WorkspaceLogoSource& ws : *sources) {
    if (ws.id == *conversation->workspaceId)
      return NoticeWorkspace{ws.id, ws.name, std::nullopt, ws.avatarUrl};
  }
  return std::nullopt;
}

}  // namespace

void ChatScreen::followPeerPresence(std::optional<qint64> peerUserId) {
  if (peerUserId == presenceUserId_) return;
  presenceSub_.cancel();
  presenceUserId_ = peerUserId;
  peerPresence_ = {};
  if (!peerUserId) return;
  presenceSub_ = container_.listen(
      userPresenceProvider(*peerUserId),
      [this](const std::optional<PeerPresence>&, const PeerPresence& presence) {
        peerPresence_ = presence;
        refreshHeader();
      },
      true);
}

QString ChatScreen::shownSubtitle() const { return appBar_->shownSubtitle(); }

void ChatScreen::refreshHeader() {
  const ChatScreenKind kind = chatScreenKind(args_, state_.conversation);
  const bool showsPresence =
      presenceUserId_ && !kind.saved && !kind.service && !kind.notices && !kind.platformNews && !kind.thread;
  const std::shared_ptr<foundation::Clock> clock = container_.read(foundation::clockProvider);
  ChatHeaderInputs in{.args = args_,
                      .conversation = state_.conversation,
                      .peer = state_.peer,
                      .peerOnline = showsPresence && peerPresence_.online,
                      .peerLastSeenAt = showsPresence ? peerPresence_.lastSeenAt : std::nullopt,
                      .now = clock->now(),
                      .noticeWorkspaceName = noticeWorkspaceName(container_, state_.conversation)};
  header_ = chatHeaderModel(in, ChatHeaderTexts::of(this));
  armSubtitleTick(clock);

  SyncStatus sync = mergedChatSyncStatus(messagesSync_, metaSync_);
  // Presence that cannot be had says so, rather than a last "online" or "last seen" that may be stale.
  if (showsPresence && peerPresence_.connecting && sync.phase == SyncPhase::idle) {
    sync = SyncStatus::offlineStatus(nullptr);
  }
  const bool hasLocalData = !state_.messages.isEmpty() || state_.conversation.has_value();
  const QString subtitle =
      offlineSubtitle(this, sync,
                      header_.subtitle.isEmpty() ? std::nullopt : std::optional<QString>(header_.subtitle),
                      hasLocalData)
          .value_or(QString());
  appBar_->setTitle(header_.title);
  appBar_->setSubtitle(subtitle);
  // The line under the title is read with it only when the member goes to the header: a lost connection is
  // said as it is lost, once until it comes back (a syncing chat's "Updating…" is no news).
  if (sync.phase != SyncPhase::offline) {
    connectingSaid_ = false;
  } else if (!connectingSaid_ && isVisible() && !subtitle.isEmpty()) {
    connectingSaid_ = true;
    announceAccessibly(this, subtitle);
  }
  const bool typing = !state_.typingUsers.isEmpty() && sync.phase == SyncPhase::idle && !kind.thread;
  appBar_->setTyping(typing, typing
                                 ? chatTypingText(kind.group, state_.typingUsers, ChatScreenStrings::of(this))
                                 : QString());

  applyHeaderTapTarget(header_.tapTarget);
  applyHeaderAvatar(header_.avatar);
  refreshActions();
}

void ChatScreen::armSubtitleTick(const std::shared_ptr<foundation::Clock>& clock) {
  if (subtitleTickAt_ == header_.subtitleChangesAt) return;
  subtitleTickAt_ = header_.subtitleChangesAt;
  if (!subtitleTickAt_) {
    subtitleTick_.cancel();
    return;
  }
  subtitleTick_ =
      clock->singleShot(std::chrono::ceil<foundation::Duration>(*subtitleTickAt_ - clock->now()), [this] {
        subtitleTickAt_.reset();
        refreshHeader();
      });
}

void ChatScreen::applyHeaderTapTarget(ChatHeaderTapTarget target) {
  if (shownTapTarget_ == target) return;
  shownTapTarget_ = target;
  switch (target) {
    case ChatHeaderTapTarget::none:
      appBar_->setOnTitleTap({});
      appBar_->setOnTrailingTap({});
      break;
    case ChatHeaderTapTarget::peerProfile:
      appBar_->setOnTitleTap([this] { openPeerProfile(); });
      appBar_->setOnTrailingTap([this] { openPeerProfile(); });
      break;
    case ChatHeaderTapTarget::broadcastInfo:
      appBar_->setOnTitleTap([this] { openBroadcastInfo(); });
      appBar_->setOnTrailingTap([this] { openBroadcastInfo(); });
      break;
  }
}

void ChatScreen::applyHeaderAvatar(const ChatHeaderAvatar& avatar) {
  if (shownAvatar_ == avatar) return;
  shownAvatar_ = avatar;
  QWidget* widget = chatHeaderAvatarView(avatar, noticeWorkspace(container_, state_.conversation), appBar_);
  appBar_->setAvatar(widget);
}

void ChatScreen::refreshActions() {
  const std::pair<bool, bool> wanted{header_.showTask, header_.showSearch};
  if (shownActions_ == wanted) return;
  shownActions_ = wanted;
  const ChatScreenStrings texts = ChatScreenStrings::of(this);
  QList<QWidget*> actions;
  if (header_.showTask) {
    auto* task = new GlassIconButton(kTaskGlyph, texts.chatScreenOpenTask(), appBar_);
    task->setObjectName(QStringLiteral("chat-app-bar-task"));
    task->setToolTip(texts.chatScreenOpenTask());
    task->setOnTap([this] { openTask(); });
    actions.append(task);
  }
  if (header_.showSearch) {
    auto* search = new GlassIconButton(Icons::magnifyingGlass, texts.chatScreenSearch(), appBar_);
    search->setObjectName(QStringLiteral("chat-app-bar-search"));
    search->setToolTip(texts.chatScreenSearch());
    search->setOnTap([this] { openSearch(); });
    actions.append(search);
  }
  appBar_->setActions(actions);
}

bool ChatScreen::isPinnedBannerShown() const { return !state_.pinnedMessages.isEmpty() && !isSearchShown(); }

void ChatScreen::refreshPins() {
  const bool shown = isPinnedBannerShown();
  if (shown) {
    banner_->setModel(pinnedBannerModel(state_.pinnedMessages, intents_->pinCursor(),
                                        PinnedBannerTexts::of(this),
                                        ReplyPreviewLabels::fromL10n(ChatComposerStrings::of(this))));
  }
  if (banner_->isVisibleTo(this) != shown) {
    banner_->setVisible(shown);
    layOut();
  }
}

void ChatScreen::onPinnedBannerTap() {
  intents_->onPinnedBannerTap(state_.pinnedMessages);
  refreshPins();
}

QString ChatScreen::pinnedAuthor(std::optional<qint64> senderId) const {
  const QString someone = ChatScreenStrings::of(this).chatScreenSomeone();
  if (!senderId || !state_.conversation) return someone;
  for (const ChatParticipantInfo& p : state_.conversation->participants) {
    if (p.id == *senderId) {
      const QString name = p.displayName().trimmed();
      return name.isEmpty() ? someone : name;
    }
  }
  return someone;
}

void ChatScreen::openPinnedList() {
  // The value is read into a local: valueOrNull points into it.
  const auto current = container_.read(currentUserIdProvider);
  const auto* me = current.valueOrNull();
  const std::optional<qint64> meId = me ? *me : std::nullopt;
  const ChatMessageViewsStrings previews = ChatMessageViewsStrings::of(this);
  const ReplyPreviewLabels typeLabels = ReplyPreviewLabels::fromL10n(ChatComposerStrings::of(this));
  QPointer<ChatScreen> self(this);
  PinnedMessagesArgs sheet{
      .chatId = args_.chatId,
      .onJump =
          [self](const PinnedMessage& pin) {
            if (self) self->intents_->requestJump(MessageJumpTarget{pin.messageId, pin.sentAt});
          },
      .previewOf = [previews, typeLabels](
                       const PinnedMessage& pin) { return pinnedPreview(pin, previews, typeLabels); },
      .authorOf =
          [self](std::optional<qint64> senderId) { return self ? self->pinnedAuthor(senderId) : QString(); },
      .canPinForAll = state_.conversation && state_.conversation->canPin(meId),
  };
  foundation::spawn(showPinnedMessagesSheet(QPointer<QWidget>(this), container_, std::move(sheet)),
                    kHeaderArea);
}

void ChatScreen::openPeerProfile() {
  if (args_.peer && args_.peer->userId) {
    const Contact& peer = *args_.peer;
    personProfileOpener(container_, this,
                        PersonRef{.userId = *peer.userId,
                                  .displayName = peer.shownName(),
                                  .username = peer.username,
                                  .avatarUrl = peer.avatarUrl})();
    return;
  }
  if (!state_.conversation) return;
  // Opened without the peer's contact: the peer is the participant who is not the user.
  const auto current = container_.read(currentUserIdProvider);
  const auto* me = current.valueOrNull();
  for (const ChatParticipantInfo& p : state_.conversation->participants) {
    if (me && *me && p.id == **me) continue;
    personProfileOpener(container_, this,
                        PersonRef{.userId = p.id,
                                  .displayName = p.displayName(),
                                  .username = p.username,
                                  .avatarUrl = p.avatarUrl})();
    return;
  }
}

void ChatScreen::openBroadcastInfo() {
  if (!state_.conversation) return;
  const ChatScreenKind kind = chatScreenKind(args_, state_.conversation);
  const QString location =
      kind.channel ? AppRoutes::channelInfoPath(args_.chatId) : AppRoutes::chatInfoPath(args_.chatId);
  foundation::spawn(adaptivePush(container_, this, location), kHeaderArea);
}

void ChatScreen::openTask() {
  if (!state_.conversation || !state_.conversation->taskId) return;
  foundation::spawn(adaptivePush(container_, this, AppRoutes::taskPath(*state_.conversation->taskId)),
                    kHeaderArea);
}

void ChatScreen::refreshNoticeFooter() {
  if (noticeFooter_) noticeFooter_->setWorkspace(noticeWorkspace(container_, state_.conversation));
}

}  // namespace halvoren
