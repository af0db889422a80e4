// TeamRefusalText: how a team's screen tells a refused action (a removal, an add) in a toast: the text in the
// language of the widget it is shown from, chosen by the feature from its own failure; empty when the server
// accepted.
//
//   TeamRefusalText refused = co_await port.remove(container, teamId, userId);
//   if (refused) showAppToast(self, refused(self), {.kind = FeedbackKind::error});
//
// A value holding the failure it tells; UI thread only (it reads the widget's texts).
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

using TeamRefusalText = std::function<QString(const QWidget*)>;

}  // namespace halvoren
