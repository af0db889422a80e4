// ChatSearchState: the in-chat search bar: whether it is open, the query as typed, the matches loaded so far
// (newest first), which one is current, and the paging and failure flags of the last fetch.
//
//   const ChatSearchState& s = container.read(chatSearchControllerProvider(chatId));
//   if (!s.matches.isEmpty()) jumpTo(s.matches[s.index]);
//
// An immutable value; any thread.
#pragma once

#include "app/features/chat/domain/chat_search_results.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatSearchState {
  bool isOpen = false;
  QString query;
  QList<MessageMatch> matches;
  int index = 0;
  bool isLoading = false;
  bool hasMore = false;
  std::optional<QString> cursor;
  bool failed = false;

  // Searching starts from two characters, blanks around the query not counted.
  bool isQueryActionable() const { return query.trimmed().size() >= 2; }
  bool operator==(const ChatSearchState&) const = default;
};

}  // namespace halvoren
