#include "app/features/events/application/session_registration_texts.h"

#include "app/l10n/events_data_strings.h"
#include "app/l10n/skeleton_date_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString localizeRegistrationError(const EventsDataStrings& localizations, const EventsException& exception) {
  switch (exception.reason()) {
    case EventsErrorReason::sessionFull:
      return localizations.eventsDataErrorSessionFull();
    case EventsErrorReason::registrationClosed:
      return localizations.eventsDataErrorRegistrationClosed();
    case EventsErrorReason::registrationNotFound:
      return localizations.eventsDataErrorRegistrationNotFound();
    case EventsErrorReason::notAParticipant:
      return localizations.eventsDataErrorNotAParticipant();
    default:
      break;
  }
  if (exception.message() && !exception.message()->isEmpty()) return *exception.message();
  return localizations.eventsDataErrorGeneric();
}

QString formatRegistrationMoment(const foundation::DateTime& instant, const QString& localeName) {
  const QDateTime local = instant.toLocal().toQDateTime();
  return SkeletonDateFormat(u"MMMd"_s, localeName).format(local) + u", "_s +
         SkeletonDateFormat(u"Hm"_s, localeName).format(local);
}

}  // namespace halvoren
