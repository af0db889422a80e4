// showErrorReportDialog: how a screen shows an unexpected error — the error-report dialog, whose "Report to
// developers" sends a client report and then says in a toast whether it went through.
//
//   if (state.unexpectedError) {
//     const UnexpectedUiError error = *state.unexpectedError;
//     controller()->consumeUnexpectedError();           // the error is taken before the dialog opens
//     foundation::spawn(showErrorReportDialog(this, container_, error), u"[SignIn]"_s);
//   }
//
// At the call it takes what it needs from `context` and `container`: the interface language, the window's
// root overlay (the toasts still show after the dialog has closed), the client report repository, the
// clipboard and the router's current location without its query. The container is not used after that, so it
// need not outlive the dialog. Completes when the dialog closes; the report action never fails. UI thread
// only.
#pragma once

#include "app/core/errors/ui_error.h"

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

class QWidget;

namespace halvoren {

QCoro::Task<> showErrorReportDialog(QWidget* context, foundation::ProviderContainer& container,
                                    UnexpectedUiError error);

// The location a report names: `location` without its query and fragment ("/auth/otp?x=1" gives "/auth/otp").
QString reportedRoute(const QString& location);

}  // namespace halvoren
