// The texts of a sign-up change: what a refused sign-up or cancellation says, by the failure's reason (else
// the server's message, else a plea to try again), and the short local date and time after "Sign-up
// opens " ("Jun 5, 09:30"; "5 июн., 09:30").
//
//   toast->showError(localizeRegistrationError(l10n, exception));
//   label->setText(l10n.eventsDataSignUpOpens(formatRegistrationMoment(*session.registrationOpensAt, locale)));
//
// UI thread only (the date formats are built per call).
#pragma once

#include "app/features/events/domain/events_exception.h"
#include "app/l10n/events_data_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

QString localizeRegistrationError(const EventsDataStrings& localizations, const EventsException& exception);

// The instant in the device's local time: skeleton "MMMd", ", ", skeleton "Hm", in the locale's language.
QString formatRegistrationMoment(const foundation::DateTime& instant, const QString& localeName);

}  // namespace halvoren
