#include "app/features/chat/presentation/screen/chat_header_model.h"

#include "app/features/chat/domain/chat_header_labels.h"
#include "app/l10n/chat_list_rows_strings.h"
#include "app/l10n/chat_screen_strings.h"

#include "app/l10n/chat_channel_info_strings.h"
#include "app/l10n/chat_strings.h"

namespace halvoren {

namespace {

QString groupLikeTitle(const ChatHeaderInputs& in) {
  if (in.conversation && in.conversation->name && !in.conversation->name->trimmed().isEmpty())
    return *in.conversation->name;
  return in.args.title.value_or(QString());
}

ChatHeaderAvatar groupLikeAvatar(const ChatHeaderInputs& in, const QString& title) {
  ChatHeaderAvatar avatar{.kind = ChatHeaderAvatarKind::initials, .name = title};
  avatar.seed = in.conversation ? in.conversation->id : in.args.avatarSeedId.value_or(in.args.chatId);
  avatar.url = in.conversation && in.conversation->avatarUrl ? in.conversation->avatarUrl : in.args.avatarUrl;
  return avatar;
}

}  // namespace

ChatHeaderTexts::ChatHeaderTexts(const AppLocalizations& catalogue)
    : rows(catalogue), screen(catalogue), chat(catalogue), channel(catalogue) {}

ChatHeaderTexts ChatHeaderTexts::of(const QWidget* widget) {
  return {ChatListRowsStrings::of(widget), ChatScreenStrings::of(widget), ChatStrings::of(widget),
          ChatChannelInfoStrings::of(widget)};
}

ChatHeaderModel chatHeaderModel(const ChatHeaderInputs& in, const ChatHeaderTexts& strings) {
  const ChatScreenKind kind = chatScreenKind(in.args, in.conversation);
  const ChatListRowsStrings& rows = strings.rows;
  const ChatScreenStrings& texts = strings.screen;
  ChatHeaderModel model;
  if (kind.saved) {
    model.title = rows.chatRowSavedMessages();
    model.avatar.kind = ChatHeaderAvatarKind::savedBadge;
  } else if (kind.service) {
    model.title = rows.chatRowServiceTitle();
    model.avatar.kind = ChatHeaderAvatarKind::serviceBadge;
  } else if (kind.notices) {
    model.title = rows.chatRowNoticesTitle();
    const bool namesWorkspace = in.conversation && in.conversation->workspaceId;
    if (!namesWorkspace) {
      model.subtitle = texts.chatScreenNoticesSubtitle();
    } else {
      model.subtitle = in.noticeWorkspaceName.value_or(QString());
    }
    model.avatar.kind = ChatHeaderAvatarKind::noticeWorkspace;
  } else if (kind.platformNews) {
    const QString name = in.conversation ? in.conversation->name.value_or(QString()) : QString();
    model.title = name.trimmed().isEmpty() ? rows.chatRowPlatformTitle() : name;
    model.avatar.kind = ChatHeaderAvatarKind::newsBadge;
  } else if (kind.group || kind.channel) {
    model.title = groupLikeTitle(in);
    if (in.conversation) {
      if (kind.group) {
        const auto members = in.conversation->participants.size();
        if (members >= 1) model.subtitle = strings.chat.chatGroupParticipantsCount(members);
      } else {
        const qint64 subscribers = in.conversation->subscriberCount.value_or(0);
        if (subscribers >= 1) model.subtitle = strings.channel.chatChannelSubscribersCount(subscribers);
      }
    }
    model.avatar = groupLikeAvatar(in, model.title);
    model.tapTarget = ChatHeaderTapTarget::broadcastInfo;
  } else if (kind.headerKnown || in.peer) {
    if (in.args.peer) {
      model.title = in.args.peer->shownName();
      model.avatar = {.kind = ChatHeaderAvatarKind::peerContact,
                      .name = model.title,
                      .seed = in.args.peer->userId.value_or(in.args.peer->id),
                      .url = in.args.peer->avatarUrl,
                      .online = in.peerOnline};
    } else if (in.peer) {
      model.title = in.peer->displayName();
      model.avatar = {.kind = ChatHeaderAvatarKind::peerParticipant,
                      .name = model.title,
                      .seed = in.peer->id,
                      .url = in.peer->avatarUrl,
                      .online = in.peerOnline};
    }
    if (in.conversation || in.peer) {
      const auto lastSeen = in.peerLastSeenAt ? in.peerLastSeenAt
                            : in.conversation ? in.conversation->otherLastSeenAt
                                              : std::nullopt;
      model.subtitle = chatPresenceSubtitle(lastSeen, in.now, in.peerOnline, texts);
      if (lastSeen && !in.peerOnline) model.subtitleChangesAt = presenceLabelChangesAt(*lastSeen, in.now);
    }
    model.tapTarget = ChatHeaderTapTarget::peerProfile;
  }
  model.showSearch = !kind.thread;
  model.showTask = !kind.thread && in.conversation && in.conversation->taskId && in.taskBacklinkAvailable;
  if (kind.thread) {
    model.title = texts.chatScreenComments();
    model.subtitle = in.args.threadSubtitle.value_or(QString());
    model.avatar = {};
    model.tapTarget = ChatHeaderTapTarget::none;
    model.subtitleChangesAt.reset();
  }
  return model;
}

QString chatPresenceSubtitle(const std::optional<foundation::DateTime>& lastSeen,
                             const foundation::DateTime& now, bool online, const ChatScreenStrings& strings) {
  const ChatScreenStrings& texts = strings;
  const PresenceLabel label = presenceLabel(lastSeen, now, online);
  switch (label.kind) {
    case PresenceLabelKind::online:
      return texts.chatScreenOnline();
    case PresenceLabelKind::recently:
      return texts.chatScreenLastSeenRecently();
    case PresenceLabelKind::minutes:
      return strings.presenceLastSeenMinutes(label.count);
    case PresenceLabelKind::hours:
      return strings.presenceLastSeenHours(label.count);
    case PresenceLabelKind::longAgo:
      return texts.chatScreenLastSeenLongAgo();
  }
  return {};
}

QString chatTypingText(bool isGroup, const QMap<qint64, QString>& typingUsers,
                       const ChatScreenStrings& strings) {
  const ChatScreenStrings texts(strings);
  const TypingLabel label = typingLabel(isGroup, QStringList(typingUsers.cbegin(), typingUsers.cend()));
  switch (label.kind) {
    case TypingLabelKind::one:
      return texts.chatScreenTypingOne(label.names.value(0));
    case TypingLabelKind::two:
      return texts.chatScreenTypingTwo(label.names.value(0), label.names.value(1));
    case TypingLabelKind::many:
      return texts.chatScreenTypingMany(label.count);
    case TypingLabelKind::none:
    case TypingLabelKind::nameless:
      break;
  }
  return texts.chatScreenTyping();
}

SyncStatus mergedChatSyncStatus(const SyncStatus& messages, const SyncStatus& meta) {
  const bool metaOffline = messages.phase != SyncPhase::offline && meta.phase == SyncPhase::offline;
  const bool metaSyncing = messages.phase != SyncPhase::syncing && meta.phase == SyncPhase::syncing;
  return metaOffline || metaSyncing ? meta : messages;
}

}  // namespace halvoren
