// showActionSheet: the kit's sheet of actions: under its title an optional message, one card of the actions
// top to bottom (an accent one in the accent colour, a destructive one in red) and a separate Cancel card.
// It is a menu to the keyboard and to a reader (MenuKeys): Down and Up walk its rows, Return, Enter and Space
// choose one, Escape closes it; opened from the keyboard it starts on its first row. Completes with the
// position of the chosen action once the sheet has closed, or none for Cancel, Escape or a click outside.
//
//   const std::optional<int> chosen = co_await showActionSheet(this, {
//       .title = s.photo(),
//       .actions = {{.label = s.choose(), .key = u"profile-photo-choose"_s, .tone = ActionSheetTone::accent}},
//       .cancelLabel = s.cancel(), .cancelKey = u"profile-photo-cancel"_s});
//   if (!alive || !chosen) co_return;
//
// UI thread only. The sheet belongs to the window; the caller checks its own lifetime after the wait.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class ModalRoute;

enum class ActionSheetTone { plain, accent, destructive };

struct ActionSheetAction {
  QString label;
  QString key;  // the row's object name
  ActionSheetTone tone = ActionSheetTone::plain;
  bool operator==(const ActionSheetAction&) const = default;
};

struct ActionSheet {
  QString title;
  std::optional<QString> message;
  QList<ActionSheetAction> actions;
  QString cancelLabel;
  QString cancelKey;
  QString sheetKey;  // the body's object name; none leaves it unnamed
};

// Opens the sheet and returns its route (null without a context); its result is the chosen position (int).
ModalRoute* openActionSheet(QWidget* context, const ActionSheet& sheet);

QCoro::Task<std::optional<int>> showActionSheet(QWidget* context, ActionSheet sheet);

}  // namespace halvoren
