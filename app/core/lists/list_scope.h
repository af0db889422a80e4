// ListScope: whether a list (the chats, the contacts) shows the items of every workspace of the user or only
// those of the active workspace; ScopedList: the lists that have such a scope. The scope's wire value is what
// the server takes as the chat list's "scope" query and what the list scope store keeps as a choice.
//
//   query.addQueryItem(u"scope"_s, toWire(ListScope::activeWorkspace));        // "ACTIVE_WORKSPACE"
//   std::optional<ListScope> stored = listScopeFromWire(row);                 // none for any other text
//   QString key = u"lists.scope."_s + scopedListKey(ScopedList::chats);       // "lists.scope.chats"
//
// Plain values; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ListScope {
  all,              // "ALL"
  activeWorkspace,  // "ACTIVE_WORKSPACE"
};

QString toWire(ListScope scope);
// Exactly "ALL" or "ACTIVE_WORKSPACE"; anything else is none.
std::optional<ListScope> listScopeFromWire(const QString& wire);
// "ListScope.all", "ListScope.activeWorkspace".
QString toString(ListScope scope);

enum class ScopedList {
  chats,
  contacts,
};

// The list's part of its key-value keys: "chats", "contacts".
QString scopedListKey(ScopedList list);

}  // namespace halvoren
