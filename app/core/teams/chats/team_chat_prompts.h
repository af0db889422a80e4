// The two prompts of a team's chats section: a sheet of text choices ("New chat" / "Link a chat", or a
// chat's actions) and the confirmation of a destructive chat action (unlink, delete for everyone).
//
//   std::optional<QString> answer = co_await chooseTeamChatOption(
//       this, link.title, {{u"group-chat-action-delete"_s, s.delete(), u"delete"_s, true}}, destructiveInk);
//   const bool yes = co_await confirmTeamChatAction(this, {.title = …, .text = …, .confirmLabel = …,
//                                                          .cancelLabel = …});
//
// Both are modal over `context`'s window; closing either any other way answers none (no). UI thread only;
// the caller checks its own lifetime after awaiting.
#pragma once

#include "app/core/ui/common/kit_label.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

struct TeamChatChoice {
  QString key;
  QString label;
  QString answer;
  bool destructive = false;
};

// Completes with the chosen row's answer. Destructive rows take `destructiveColor`, the others the accent.
QCoro::Task<std::optional<QString>> chooseTeamChatOption(QWidget* context, QString title,
                                                         QList<TeamChatChoice> choices,
                                                         KitLabel::ColorOf destructiveColor);

struct TeamChatConfirmation {
  QString title;
  QString text;
  QString confirmLabel;
  QString cancelLabel;
  // The confirm button's key; the dialog's own key when none.
  std::optional<QString> confirmKey;
};

// "Cancel" answers no, the destructive confirm button yes.
QCoro::Task<bool> confirmTeamChatAction(QWidget* context, TeamChatConfirmation confirmation);

}  // namespace halvoren
