#include "app/features/chat/presentation/chat_list_labels.h"

#include "app/l10n/chat_message_views_strings.h"

namespace halvoren {

ChatListLabels::ChatListLabels(const QString& localeName)
    : localeName(localeName),
      dayFormat_(QStringLiteral("MMMMd"), localeName),
      dayWithYearFormat_(QStringLiteral("yMMMMd"), localeName),
      timeFormat_(QStringLiteral("Hm"), localeName) {}

ChatListLabels ChatListLabels::of(const ChatMessageViewsStrings& strings, const QString& localeName) {
  ChatListLabels labels(localeName);
  labels.today = strings.messageListToday();
  labels.yesterday = strings.messageListYesterday();
  labels.unreadMessages = strings.messageListUnreadMessages();
  labels.emptyTitle = strings.messageListEmptyTitle();
  labels.emptySubtitle = strings.messageListEmptySubtitle();
  labels.loadFailed = strings.messageListLoadFailed();
  labels.retry = strings.messageListRetry();
  labels.scrollToLatest = strings.messageListScrollToLatest();
  labels.media = MessageMediaLabels::of(strings);
  return labels;
}

QString ChatListLabels::dayLabel(const QDate& day, const QDate& today) const {
  if (day == today) return this->today;
  // By the calendar, not 24 hours back: a day of 23 or 25 hours (clock changes) still has one yesterday.
  if (day == today.addDays(-1)) return yesterday;
  return day.year() == today.year() ? dayFormat_.format(day) : dayWithYearFormat_.format(day);
}

QString ChatListLabels::timeLabel(const QDateTime& wallClock) const { return timeFormat_.format(wallClock); }

}  // namespace halvoren
