// TeamRefusalText: how a team's screen tells a refused action (a removal, an add) in a toast: the text in the
// language of the widget it is shown from, chosen by the feature from its own failure; empty when the server
// accepted.
//
//   TeamRefusalText refused = co_await port.remove(container, teamId, userId);
//   if (refused) showAppToast(self, refused(self), {.kind = FeedbackKind::error});
//   return teamRefusalText(co_await manager->removeMember(id, userId), removeFailureText);   // in a feature
//
// A value holding the failure it tells; UI thread only (it reads the widget's texts).
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

using TeamRefusalText = std::function<QString(const QWidget*)>;

// The refusal `failure` (a feature's exception) as `text(widget, failure)` tells it; none without one.
template <typename Failure, typename Text>
TeamRefusalText teamRefusalText(const std::optional<Failure>& failure, Text text) {
  if (!failure) return {};
  return [failure = *failure, text](const QWidget* w) { return text(w, failure); };
}

}  // namespace halvoren
