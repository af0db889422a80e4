// ChatNewestBound: how much of a chat's history an open view keeps while its list stands at the newest
// message. A chat left open through a busy day would otherwise hold every message that came, and every new
// one would cost more than the one before (the list is copied, compared and laid out whole). Past
// kKeepAtMost server messages the older pages go, cut where a page the server gave began, so that the cursor
// that page came with asks for exactly what was dropped: paging back brings the history back whole.
//
//   bound_.notePage(page.messages, page.hasMore, page.nextCursor);   // each page applied, newest or older
//   if (bound_.apply(next) == ChatNewestBound::Outcome::needsNewestPage) fetchNewest();
//
// Live arrivals carry no cursor: when they alone exceed the bound, no cut is known until the newest page is
// fetched again (its cursor starts just below it). Part of ChatController; UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_state.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <map>
#include <optional>

namespace halvoren {

class ChatNewestBound {
 public:
  // At most so many server messages stay at the newest (some four pages), at least one page of them.
  static constexpr qsizetype kKeepAtMost = 200;
  static constexpr qsizetype kKeepAtLeast = 50;

  enum class Outcome {
    kept,             // within the bound: nothing changed
    cut,              // older pages dropped, the paging position moved up to the cut
    needsNewestPage,  // still over the bound (possibly after a cut): the newest page again gives a cut
  };

  // A page (newest first) that went into the list, with the cursor of the page older than it.
  void notePage(const QList<ChatMessage>& page, bool hasMore, const std::optional<QString>& cursor);
  // Drops the pages of `state` older than the newest cut that keeps at least kKeepAtLeast server messages.
  Outcome apply(ChatState& state);

 private:
  // The oldest message of each page noted, by server id, to the cursor of the page below it.
  std::map<qint64, QString> cursorBelow_;
};

}  // namespace halvoren
