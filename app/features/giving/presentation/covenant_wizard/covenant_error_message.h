// The toast text for a change of a campaign that the server refused, by the refusal's reason. The reasons
// that name no situation of their own show the server's message when it sent one.
//
//   showAppToast(this, covenantErrorMessage(CovenantWizardStrings::of(this), e), {.kind = FeedbackKind::error});
//
// Pure; any thread.
#pragma once

#include "app/features/giving/domain/commitment_exception.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtCore/QString>

namespace halvoren {

QString covenantErrorMessage(const CovenantWizardStrings& t, const CommitmentException& error);

}  // namespace halvoren
