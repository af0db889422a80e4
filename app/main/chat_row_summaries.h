// ChatRowSummaries: the chat list's rows as the notification sources read them (ChatRowSummary), kept from
// one list to the next so that a new list summarises only its new rows. A row that is the very row of the
// list before (after a new message or a read, all rows but one are) takes its summary from there; a list
// whose every row is the one before, in the same place, gives the very summaries before (equal at a glance).
//
//   ChatRowSummaries summaries;
//   QList<ChatRowSummary> now = summaries.of(rows);
//   summaries.clear();                                   // when no one is signed in
//
// UI thread (or any one thread at a time).
#pragma once

#include "app/core/notifications/chat_activity.h"
#include "app/features/chat/domain/chat_rows.h"

#include <QtCore/QList>

namespace halvoren {

ChatRowSummary summaryOf(const ChatListItem& row);

class ChatRowSummaries {
 public:
  QList<ChatRowSummary> of(const ChatRows& rows);
  // Forgets the list before.
  void clear();

 private:
  ChatRows rows_;
  QList<ChatRowSummary> summaries_;
};

}  // namespace halvoren
