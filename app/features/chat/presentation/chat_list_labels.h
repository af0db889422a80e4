// ChatListLabels: the texts the message list and its rows show, in one language, built once per language by
// the chat screen and passed down unchanged until the language changes (a new record drops every built row).
//
//   const auto labels = std::make_shared<const ChatListLabels>(
//       ChatListLabels::of(ChatListTexts::of(this), locale().name()));
//   labels->dayLabel(message.sentAt.toLocal().date(), today);   // "Today", "Yesterday", "5 March", ...
//
// Immutable once built; UI thread (its date formats are ICU formatters).
#pragma once

#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/chat_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace halvoren {

class AppLocalizations;
struct ForwardedFromInfo;

// The topics the list's texts come from: the list's and bubbles' own, the system notices', and the chat's
// counts and forwarded headers.
struct ChatListTexts {
  // All from the whole catalogue, where a test picks the language.
  ChatListTexts(const AppLocalizations& catalogue);  // NOLINT(google-explicit-constructor)
  ChatListTexts(ChatMessageViewsStrings views, ChatMessagesStrings notices, ChatStrings chat)
      : views(views), notices(notices), chat(chat) {}
  static ChatListTexts of(const QWidget* widget);

  ChatMessageViewsStrings views;
  ChatMessagesStrings notices;
  ChatStrings chat;
};

// The texts of a poll body.
struct PollLabels {
  QString anonymousPoll;
  QString chooseOneOrMore;
  QString pollClosed;
  QString finalResults;
  QString results;
  QString vote;
  bool operator==(const PollLabels&) const = default;
};

// The words a screen reader says of a message row besides what the row shows.
struct SpokenMessageLabels {
  QString you;
  QString photo;
  QString album;
  QString video;
  QString edited;
  QString sending;
  QString sent;
  QString read;
  QString notSent;
  bool operator==(const SpokenMessageLabels&) const = default;
};

class ChatListLabels {
 public:
  static ChatListLabels of(const ChatListTexts& texts, const QString& localeName);

  QString localeName;
  QString today;
  QString yesterday;
  QString unreadMessages;
  QString emptyTitle;
  QString emptySubtitle;
  QString loadFailed;
  QString retry;
  QString scrollToLatest;
  // Jumps to a message and pins.
  QString messageUnavailable;
  QString jumpSearching;
  QString jumpTooFar;
  QString pinFailed;
  QString pinLimitReached;
  MessageMediaLabels media;
  // Bubble texts.
  QString edited;
  QString unsupported;
  QString unsupportedHint;
  QString attachmentDeleted;
  QString forwardedFromFormerMember;
  QString roleOwner;
  QString roleAdmin;
  PollLabels poll;
  SpokenMessageLabels spoken;

  // "Forwarded from Anna".
  QString forwardedFrom(const QString& name) const;
  // The forwarded header: from the sender by name, else from the source chat by title ("Переслано из …"),
  // else from a former member.
  QString forwardedLine(const ForwardedFromInfo& origin) const;
  // "No votes yet", "3 votes" / "3 голоса".
  QString votesCount(qint64 count) const;
  // The sentence of a system notice in this language; its own text when it is not a known key.
  QString systemLine(const SystemContent& system) const;
  // "Reactions: 👍 2, ❤️ 1" of the list of reactions given.
  QString spokenReactions(const QString& reactions) const;
  // "Comment" for none, else "5 comments" / "5 комментариев".
  QString commentsCount(qint64 count) const;

  // The label of a day separator: today, yesterday (the calendar day before today), else the month and day,
  // with the year when it is not this year's.
  QString dayLabel(const QDate& day, const QDate& today) const;
  // "09:05": the time of a message in the language's 24-hour form.
  QString timeLabel(const QDateTime& wallClock) const;

 private:
  ChatListLabels(const ChatListTexts& texts, const QString& localeName);

  ChatListTexts texts_;  // the catalogues live for the whole process

  SkeletonDateFormat dayFormat_;
  SkeletonDateFormat dayWithYearFormat_;
  SkeletonDateFormat timeFormat_;
};

}  // namespace halvoren
