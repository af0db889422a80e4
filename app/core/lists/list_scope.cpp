#include "app/core/lists/list_scope.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(ListScope scope) {
  switch (scope) {
    case ListScope::all:
      return u"ALL"_s;
    case ListScope::activeWorkspace:
      return u"ACTIVE_WORKSPACE"_s;
  }
  return u"ALL"_s;
}

std::optional<ListScope> listScopeFromWire(const QString& wire) {
  if (wire == u"ALL"_s) return ListScope::all;
  if (wire == u"ACTIVE_WORKSPACE"_s) return ListScope::activeWorkspace;
  return std::nullopt;
}

QString toString(ListScope scope) {
  return scope == ListScope::all ? u"ListScope.all"_s : u"ListScope.activeWorkspace"_s;
}

QString scopedListKey(ScopedList list) {
  switch (list) {
    case ScopedList::chats:
      return u"chats"_s;
    case ScopedList::contacts:
      return u"contacts"_s;
  }
  return u"chats"_s;
}

}  // namespace halvoren
