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
// fetched again (its cursor starts just below it). A tall view needs more than a page to fill itself: told
// so (keepForView), the bound keeps that many at least and cuts that much further down.
// Part of ChatController; UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_state.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <map>
#include <optional>

namespace halvoren {

class ChatNewestBound {
 public:
  // At most so many server messages stay at the newest (some four pages), at least one page of them; for a
  // view that needs more, at least what it needs and at most four times that (the newest pages fetched for
  // a cut take a while, and what arrives meanwhile must not put the chat over the bound at once again).
  static constexpr qsizetype kKeepAtMost = 200;
  static constexpr qsizetype kKeepAtLeast = 50;

  // The view needs `messages` to fill itself at the newest.
  void keepForView(qsizetype messages) { viewNeeds_ = messages; }
  qsizetype keepAtLeast() const { return std::max(kKeepAtLeast, viewNeeds_); }
  qsizetype keepAtMost() const { return keepAtLeast() * (kKeepAtMost / kKeepAtLeast); }

  enum class Outcome {
    kept,             // within the bound: nothing changed
    cut,              // older pages dropped, the paging position moved up to the cut
    needsNewestPage,  // still over the bound (possibly after a cut): the newest page again gives a cut
  };

  // A page (newest first) that went into the list, with the cursor of the page older than it.
  void notePage(const QList<ChatMessage>& page, bool hasMore, const std::optional<QString>& cursor);
  // Drops the pages of `state` older than the newest cut that keeps at least keepAtLeast() server messages.
  Outcome apply(ChatState& state);

 private:
  // The oldest message of each page noted, by server id, to the cursor of the page below it.
  std::map<qint64, QString> cursorBelow_;
  qsizetype viewNeeds_ = 0;
};

}  // namespace halvoren
