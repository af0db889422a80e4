#include "app/features/chat/presentation/chat_list_labels.h"

#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/system_message_texts.h"

namespace halvoren {

ChatListTexts::ChatListTexts(const AppLocalizations& catalogue)
    : views(catalogue), notices(catalogue), chat(catalogue) {}

ChatListTexts ChatListTexts::of(const QWidget* widget) {
  return {ChatMessageViewsStrings::of(widget), ChatMessagesStrings::of(widget), ChatStrings::of(widget)};
}

ChatListLabels::ChatListLabels(const ChatListTexts& texts, const QString& localeName)
    : localeName(localeName),
      texts_(texts),
      dayFormat_(QStringLiteral("MMMMd"), localeName),
      dayWithYearFormat_(QStringLiteral("yMMMMd"), localeName),
      timeFormat_(QStringLiteral("Hm"), localeName) {}

ChatListLabels ChatListLabels::of(const ChatListTexts& texts, const QString& localeName) {
  const ChatMessageViewsStrings& strings = texts.views;
  ChatListLabels labels(texts, localeName);
  labels.today = strings.messageListToday();
  labels.yesterday = strings.messageListYesterday();
  labels.unreadMessages = strings.messageListUnreadMessages();
  labels.emptyTitle = strings.messageListEmptyTitle();
  labels.emptySubtitle = strings.messageListEmptySubtitle();
  labels.loadFailed = strings.messageListLoadFailed();
  labels.retry = strings.messageListRetry();
  labels.scrollToLatest = strings.messageListScrollToLatest();
  labels.messageUnavailable = strings.messageListMessageUnavailable();
  labels.jumpSearching = strings.messageListJumpSearching();
  labels.jumpTooFar = strings.messageListJumpTooFar();
  labels.pinFailed = strings.messageListPinFailed();
  labels.pinLimitReached = strings.messageListPinLimitReached();
  labels.media = MessageMediaLabels::of(strings);
  labels.edited = strings.messageBubbleEdited();
  labels.unsupported = strings.messageBubbleUnsupported();
  labels.unsupportedHint = strings.messageBubbleUnsupportedHint();
  labels.attachmentDeleted = strings.messageBubbleAttachmentDeleted();
  labels.forwardedFromFormerMember = strings.messageBubbleForwardedFromFormerMember();
  labels.roleOwner = strings.messageBubbleRoleOwner();
  labels.roleAdmin = strings.messageBubbleRoleAdmin();
  labels.poll = {strings.messagePollAnonymous(), strings.messagePollChooseOneOrMore(),
                 strings.messagePollClosed(),    strings.messagePollFinalResults(),
                 strings.messagePollResults(),   strings.messagePollVote()};
  labels.spoken = {
      strings.messageSpokenYou(),   strings.messageSpokenPhoto(),  strings.messageSpokenAlbum(),
      strings.messageSpokenVideo(), strings.messageSpokenEdited(), strings.messageSpokenSending(),
      strings.messageSpokenSent(),  strings.messageSpokenRead(),   strings.messageSpokenNotSent()};
  return labels;
}

QString ChatListLabels::spokenReactions(const QString& reactions) const {
  return texts_.views.messageSpokenReactions(reactions);
}

QString ChatListLabels::forwardedFrom(const QString& name) const {
  return texts_.views.messageBubbleForwardedFrom(name);
}

QString ChatListLabels::forwardedLine(const ForwardedFromInfo& origin) const {
  const QString name = origin.senderName.value_or(QString()).trimmed();
  if (!name.isEmpty()) return forwardedFrom(name);
  const QString title = origin.chatTitle.value_or(QString()).trimmed();
  if (!title.isEmpty()) return texts_.chat.chatForwardedFromChannelHeader(title);
  return forwardedFromFormerMember;
}

QString ChatListLabels::systemLine(const SystemContent& system) const {
  if (!looksLikeSystemMessageKey(system.text)) return system.text;
  const auto meta = system.meta.value_or(SystemMessageMeta{});
  return localizeSystemMessageKey(texts_.notices, system.text, meta.actorName, meta.targetName, meta.title)
      .value_or(system.text);
}

QString ChatListLabels::votesCount(qint64 count) const { return texts_.chat.chatPollVotesCount(count); }

QString ChatListLabels::commentsCount(qint64 count) const { return texts_.chat.chatCommentsCount(count); }

QString ChatListLabels::dayLabel(const QDate& day, const QDate& today) const {
  if (day == today) return this->today;
  // By the calendar, not 24 hours back: a day of 23 or 25 hours (clock changes) still has one yesterday.
  if (day == today.addDays(-1)) return yesterday;
  return day.year() == today.year() ? dayFormat_.format(day) : dayWithYearFormat_.format(day);
}

QString ChatListLabels::timeLabel(const QDateTime& wallClock) const { return timeFormat_.format(wallClock); }

}  // namespace halvoren
