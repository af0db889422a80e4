// showPasswordNudgeSheet: the sheet that invites the user to create a cloud password: a key badge, one line
// on why, "Create password" ("password-nudge-create", answers true) and "Not now" ("password-nudge-later",
// answers false). Closing it another way answers none.
//
//   std::optional<bool> create = co_await showPasswordNudgeSheet(this);
//   if (create.value_or(false)) { co_await nudge->markDone(); router->push(u"/settings/security/password"_s);
//   }
//
// UI thread only; the awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// The sheet's body; exposed for tests and previews.
QWidget* buildPasswordNudgeBody(QWidget* sheet);

QCoro::Task<std::optional<bool>> showPasswordNudgeSheet(QWidget* context);

}  // namespace halvoren
