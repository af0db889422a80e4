// confirmDiscardAnswers: asks before what the member typed into a form is thrown away (Back, or another form
// picked in the two-pane layout). Completes with true when the member chose to discard, false when they kept
// editing or the dialog closed otherwise.
//
//   if (!body->hasTypedAnswers() || co_await confirmDiscardAnswers(this)) leave();
//
// Keys: "form-fill-discard" (discard), "halvoren-dialog-secondary" (keep editing). UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

QCoro::Task<bool> confirmDiscardAnswers(QPointer<QWidget> context);

}  // namespace halvoren
