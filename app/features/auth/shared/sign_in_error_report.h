// showSignInErrorReport: shows an unclassified sign-in failure as the error report dialog, whose send action
// reports it through the client report repository.
//
//   if (state.unexpectedError) { auto error = *state.unexpectedError; controller->consumeUnexpectedError();
//                                showSignInErrorReport(this, container, error, u"/auth/otp"_s); }
//
// Started and not awaited; failures of the dialog or the report are printed, never thrown. UI thread only; the
// container must outlive the dialog.
#pragma once

#include "app/core/errors/ui_error.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

void showSignInErrorReport(QWidget* context, foundation::ProviderContainer& container, UnexpectedUiError error,
                           QString route);

}  // namespace halvoren
