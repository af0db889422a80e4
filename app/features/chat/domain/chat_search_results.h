// The results of the message searches and of a message's readers list: MessageMatch (one hit, with the
// server's highlighted excerpt), MessageSearchPage and MessageReadersPage.
//
//   MessageSearchPage page = co_await repo->searchChatMessages(chatId, u"Easter"_s);
//   if (page.failed) showRetry();                      // a failed search is a page, never an exception
//   for (const MessageMatch& m : page.matches) addRow(m.plainText());   // "<mark>" markers removed
//
// Plain values; any thread.
#pragma once

#include "app/features/chat/domain/chat_message_people.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MessageSearchHit;
struct GlobalMessageSearchHit;
}  // namespace api

// The headline as text: without its "<mark>" and "</mark>" highlight markers, and with the character references
// the server escapes the message with ("&quot;", "&amp;", "&#39;") read as the characters they stand for, in
// one pass (an escaped "&lt;mark&gt;" in the message stays as written). Every other tag stays.
QString stripHighlightMarkers(const QString& headline);

struct MessageMatch {
  qint64 messageId = 0;
  qint64 chatId = 0;
  foundation::DateTime sentAt;
  QString headline;                      // the matched words wrapped in "<mark>" and "</mark>"
  std::optional<QString> chatName;       // global search only
  std::optional<QString> chatAvatarUrl;  // global search only

  static MessageMatch fromHit(const api::MessageSearchHit& hit);
  static MessageMatch fromGlobalHit(const api::GlobalMessageSearchHit& hit);

  QString plainText() const { return stripHighlightMarkers(headline); }
  // "MessageMatch(#<message id> in chat <chat id>)".
  QString toString() const;
  bool operator==(const MessageMatch&) const = default;
};

struct MessageSearchPage {
  QList<MessageMatch> matches;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool failed = false;  // the search failed: no matches, no cursor, no more

  static MessageSearchPage failure() { return MessageSearchPage{{}, std::nullopt, false, true}; }
  bool operator==(const MessageSearchPage&) const = default;
};

struct MessageReadersPage {
  QList<MessageReaderInfo> readers;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool operator==(const MessageReadersPage&) const = default;
};

}  // namespace halvoren
