// showChatActionSheet: the modal sheet of actions that a chat row and a folder tab open on a right click (a
// long press on touch): the title, one card of actions top to bottom (destructive ones in red) and a
// separate Cancel card. Completes with the index of the chosen action once the sheet has closed, or none for
// Cancel, Escape or a click outside.
//
//   const auto choice = co_await showChatActionSheet(this, title, {{.label = pin, .key = u"chat-row-pin"_s}},
//                                                    cancel, u"chat-row-cancel"_s, u"chat-row-sheet"_s);
//   if (!alive || !choice) co_return;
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

struct ChatSheetAction {
  QString label;
  QString key;
  bool destructive = false;
  bool operator==(const ChatSheetAction&) const = default;
};

// Opens the sheet and returns its route (null without a context); its result is the chosen index (int).
ModalRoute* openChatActionSheet(QWidget* context, const QString& title, const QList<ChatSheetAction>& actions,
                                const QString& cancelLabel, const QString& cancelKey,
                                const QString& sheetKey);

QCoro::Task<std::optional<int>> showChatActionSheet(QWidget* context, QString title,
                                                    QList<ChatSheetAction> actions, QString cancelLabel,
                                                    QString cancelKey, QString sheetKey);

}  // namespace halvoren
