// ChatListLabels: the texts the message list and its rows show, in one language, built once per language by
// the chat screen and passed down unchanged until the language changes (a new record drops every built row).
//
//   const auto labels = std::make_shared<const ChatListLabels>(
//       ChatListLabels::of(ChatMessageViewsStrings::of(this), locale().name()));
//   labels->dayLabel(message.sentAt.toLocal().date(), today);   // "Today", "Yesterday", "5 March", ...
//
// Immutable once built; UI thread (its date formats are ICU formatters).
#pragma once

#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace halvoren {

class ChatMessageViewsStrings;

class ChatListLabels {
 public:
  static ChatListLabels of(const ChatMessageViewsStrings& strings, const QString& localeName);

  QString localeName;
  QString today;
  QString yesterday;
  QString unreadMessages;
  QString emptyTitle;
  QString emptySubtitle;
  QString loadFailed;
  QString retry;
  QString scrollToLatest;
  MessageMediaLabels media;

  // The label of a day separator: today, yesterday (the calendar day before today), else the month and day,
  // with the year when it is not this year's.
  QString dayLabel(const QDate& day, const QDate& today) const;
  // "09:05": the time of a message in the language's 24-hour form.
  QString timeLabel(const QDateTime& wallClock) const;

 private:
  explicit ChatListLabels(const QString& localeName);

  SkeletonDateFormat dayFormat_;
  SkeletonDateFormat dayWithYearFormat_;
  SkeletonDateFormat timeFormat_;
};

}  // namespace halvoren
