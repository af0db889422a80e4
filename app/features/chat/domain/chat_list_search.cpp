#include "app/features/chat/domain/chat_list_search.h"

#include "app/core/utils/search_tokens.h"
#include "app/features/chat/domain/chat_list_visibility.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <tuple>

namespace halvoren {

namespace {

const QString& searchedName(const ChatListItem& row, const QString& savedTitle, const QString& serviceTitle) {
  if (row.savedSelf()) return savedTitle;
  if (row.serviceChat()) return serviceTitle;
  return row.title();
}

// 0 when a word of the name starts with the first token, else 1 (also for an empty name).
int wordStartScore(const QString& name, const QString& firstToken) {
  const QString folded = searchFold(name);
  if (folded.isEmpty()) return 1;
  static const QRegularExpression separators(QStringLiteral(R"([\s.,;:!?|/\\()\[\]«»"-]+)"));
  const QStringList words = folded.split(separators, Qt::SkipEmptyParts);
  for (const QString& word : words) {
    if (word.startsWith(firstToken)) return 0;
  }
  return 1;
}

}  // namespace

ChatSearchMatch chatSearchMatch(const ChatListItem& row, const QStringList& tokens, const QString& savedTitle,
                                const QString& serviceTitle) {
  if (tokens.isEmpty()) return ChatSearchMatch::title;
  if (containsAllSearchTokens(searchedName(row, savedTitle, serviceTitle), tokens)) {
    const bool person =
        row.type() == ChatType::PERSONAL && !row.savedSelf() && !row.serviceChat() && !row.workspaceNotice();
    return person ? ChatSearchMatch::person : ChatSearchMatch::title;
  }
  if (containsAllSearchTokens(row.lastMessageText, tokens)) return ChatSearchMatch::content;
  return ChatSearchMatch::none;
}

ChatRows filterChats(const ChatRows& rows, const QString& query, const QString& savedTitle,
                     const QString& serviceTitle) {
  const QStringList tokens = searchQueryTokens(query);
  if (tokens.isEmpty()) return rows;
  ChatRows kept;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (chatSearchMatch(*it, tokens, savedTitle, serviceTitle) != ChatSearchMatch::none)
      kept.append(it.row());
  }
  return kept;
}

ChatRows rankChatSearchResults(const ChatRows& rows, const QString& query, const QString& savedTitle,
                               const QString& serviceTitle) {
  const QStringList tokens = searchQueryTokens(query);
  if (tokens.isEmpty() || rows.size() < 2) return rows;
  using Key = std::tuple<int, int, int, qsizetype>;
  QList<std::pair<Key, qsizetype>> keyed;
  keyed.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const ChatListItem& row = rows[i];
    const int match = static_cast<int>(chatSearchMatch(row, tokens, savedTitle, serviceTitle));
    const int wordStart = wordStartScore(searchedName(row, savedTitle, serviceTitle), tokens.first());
    keyed.append({Key{match, wordStart, row.pinned() ? 0 : 1, i}, i});
  }
  std::sort(keyed.begin(), keyed.end());
  ChatRows ranked;
  ranked.reserve(rows.size());
  for (const auto& entry : keyed) ranked.append(rows.row(entry.second));
  return ranked;
}

ChatRows mergeChatSearchResults(const ChatRows& local, const ChatRows& server, const QString& query,
                                const QString& savedTitle, const QString& serviceTitle) {
  ChatRows merged;
  merged.reserve(local.size() + server.size());
  QSet<qint64> seen;
  for (const ChatRows* part : {&local, &server}) {
    for (auto it = part->begin(); it != part->end(); ++it) {
      if (seen.contains(it->id)) continue;
      seen.insert(it->id);
      merged.append(it.row());
    }
  }
  return rankChatSearchResults(sortChatsPinnedFirst(merged), query, savedTitle, serviceTitle);
}

ChatSearchSections splitChatSearchResults(const ChatRows& rows, const QString& query,
                                          const QString& savedTitle, const QString& serviceTitle) {
  const QStringList tokens = searchQueryTokens(query);
  if (tokens.isEmpty()) return {rows, {}};
  ChatSearchSections sections;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (chatSearchMatch(*it, tokens, savedTitle, serviceTitle) == ChatSearchMatch::content) {
      sections.contentMatches.append(it.row());
    } else {
      sections.titleMatches.append(it.row());
    }
  }
  return sections;
}

}  // namespace halvoren
