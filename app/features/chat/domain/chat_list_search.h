// The local chat search of the chats list: how a row matches a query, the ranking of the hits, merging the
// local hits with the server's, and the split into name and message sections.
//
//   auto hits = filterChats(rows, query, savedTitle, serviceTitle);
//   auto merged = mergeChatSearchResults(hits, serverHits, query, savedTitle, serviceTitle);
//   ChatSearchSections sections = splitChatSearchResults(merged, query, savedTitle, serviceTitle);
//
// The saved-messages and service chats are matched by the titles the caller passes ("Saved Messages",
// "Halvoren" in English), since they carry no useful name of their own. Queries are read by
// searchQueryTokens (at most three folded words). Pure; any thread; the given list itself comes back
// where nothing needs to change.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

// Declared best first: the ranking sorts by this order.
enum class ChatSearchMatch { person, title, content, none };

struct ChatSearchSections {
  ChatRows titleMatches;
  ChatRows contentMatches;
  bool operator==(const ChatSearchSections&) const = default;
};

// `title` without tokens; else person (an ordinary personal chat) or title by the name, content by the
// last message, or none.
ChatSearchMatch chatSearchMatch(const ChatListItem& row, const QStringList& tokens, const QString& savedTitle,
                                const QString& serviceTitle);

ChatRows filterChats(const ChatRows& rows, const QString& query, const QString& savedTitle,
                     const QString& serviceTitle);
// By match kind, then a word of the name starting with the first token, then pinned, then input order.
ChatRows rankChatSearchResults(const ChatRows& rows, const QString& query, const QString& savedTitle,
                               const QString& serviceTitle);
// The local rows, then the server rows of chats not found locally; pinned first, then ranked.
ChatRows mergeChatSearchResults(const ChatRows& local, const ChatRows& server, const QString& query,
                                const QString& savedTitle, const QString& serviceTitle);
// Rows found only by their last message go to contentMatches; all others (hits of the server that match
// nothing locally included) to titleMatches.
ChatSearchSections splitChatSearchResults(const ChatRows& rows, const QString& query,
                                          const QString& savedTitle, const QString& serviceTitle);

}  // namespace halvoren
