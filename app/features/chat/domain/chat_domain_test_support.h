// What the chat domain's tests share: the signed-in user and the ids of a list's rows.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include <QtCore/QList>

namespace halvoren::testing {

// The user the tests are signed in as.
inline constexpr qint64 kMe = 7;

inline QList<qint64> idsOf(const ChatRows& rows) {
  QList<qint64> ids;
  for (const auto& r : rows) ids.append(r.id);
  return ids;
}

}  // namespace halvoren::testing
