#include "app/features/events/presentation/checkin/check_in_texts.h"

#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/presentation/checkin/check_in_glyphs.h"
#include "app/l10n/events_checkin_strings.h"
#include "app/l10n/received_text.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

QString checkInTime(const std::optional<foundation::DateTime>& instant, const QString& locale) {
  return instant ? scheduleClockTime(*instant, locale) : QString();
}

CheckInVerdictTone checkInVerdictTone(const EventCheckInResult& result, const EventsCheckinStrings& t,
                                      const QString& locale) {
  if (result.isOk())
    return {CheckInTone::success, CheckInGlyphs::checkCircle, t.checkInLetThrough(),
            result.sessionTitle.value_or(t.checkInDeskLabel())};
  if (result.isAlreadyCheckedIn())
    return {CheckInTone::warning, CheckInGlyphs::clockCounterClockwise, t.checkInAlreadyCheckedIn(),
            t.checkInCheckedInAt(checkInTime(result.checkedAt, locale))};
  if (result.isUnpaid())
    return {CheckInTone::warning, CheckInGlyphs::money, t.checkInPaymentPending(),
            t.checkInCheckedInAnyway()};
  if (result.isNotRegistered())
    return {CheckInTone::danger, CheckInGlyphs::prohibit, t.checkInNotRegisteredForSession(),
            t.checkInNothingRecorded()};
  return {CheckInTone::neutral, CheckInGlyphs::info, t.checkInUnrecognised(), t.checkInUpdateApp()};
}

CheckInPaymentLabel checkInPaymentLabel(const QString& paymentStatus, const EventsCheckinStrings& t) {
  if (paymentStatus == u"PAID"_s) return {t.checkInPaid(), CheckInTone::success};
  if (paymentStatus == u"PENDING"_s) return {t.checkInNotPaid(), CheckInTone::warning};
  if (paymentStatus == u"NOT_REQUIRED"_s) return {t.checkInNoPaymentRequired(), CheckInTone::neutral};
  return {paymentStatus, CheckInTone::neutral};
}

CheckInCardDetails resolveCheckInCardDetails(const QString& deskLabel,
                                             const std::optional<QString>& singleSessionTitle,
                                             const EventCheckInResult& result,
                                             const EventSchedule* schedule) {
  CheckInCardDetails details;
  if (schedule) details.eventTitle = schedule->event.title;
  if (result.scope != u"SESSION"_s) {
    details.title = deskLabel;
    if (schedule) details.place = schedule->event.venue;
    return details;
  }
  const EventSession* session =
      schedule && result.sessionId ? schedule->sessionById(*result.sessionId) : nullptr;
  if (result.sessionTitle) {
    details.title = *result.sessionTitle;
  } else if (session) {
    details.title = session->title;
  } else {
    details.title = singleSessionTitle.value_or(QString());
  }
  if (session) {
    details.startsAt = session->startsAt;
    details.endsAt = session->endsAt;
    if (const EventLocation* location = schedule->locationById(session->effectiveLocationId))
      details.place = location->name;
  }
  return details;
}

QString checkInTargetLine(const CheckInCardDetails& details, const QString& locale) {
  QStringList parts;
  if (!details.title.isEmpty()) parts.append(receivedRun(details.title));
  if (details.startsAt && details.endsAt)
    parts.append(checkInTime(details.startsAt, locale) + u'–' + checkInTime(details.endsAt, locale));
  if (details.place) parts.append(receivedRun(*details.place));
  return parts.join(u" · "_s);
}

QString checkInFailureText(const CheckInFailed& failure, const EventsCheckinStrings& t) {
  switch (failure.reason) {
    case EventsErrorReason::badgeUnknown:
      return t.checkInFailBadgeUnknown();
    case EventsErrorReason::notAVolunteer:
      return t.checkInNotVolunteer();
    case EventsErrorReason::scanScopeForbidden:
      return t.checkInNotAssigned();
    case EventsErrorReason::scanRateLimit:
      return failure.payloadKind == u"miss"_s ? t.checkInFailRateMiss() : t.checkInFailRateOther();
    case EventsErrorReason::checkInRevokeForbidden:
      return t.checkInFailRevokeForbidden();
    case EventsErrorReason::checkInNotFound:
      return t.checkInFailNotFound();
    case EventsErrorReason::moduleDisabled:
      return t.checkInLoadFailed();
    default:
      return failure.message.value_or(t.checkInLoadFailed());
  }
}

QString checkInScopeBannerText(const QList<EventCheckInTarget>& targets, const EventsCheckinStrings& t) {
  if (targets.size() != 1) return t.checkInPostsCount(int(targets.size()));
  const EventCheckInTarget& only = targets.first();
  if (only.isDesk()) return t.checkInDeskLabel();
  return only.title.value_or(t.checkInTitle());
}

CheckInCandidateLine checkInCandidateLine(const EventCheckInCandidate& candidate,
                                          const EventsCheckinStrings& t, const QString& locale) {
  QStringList parts;
  if (candidate.categoryName) parts.append(receivedRun(*candidate.categoryName));
  if (candidate.checkedAt) parts.append(t.checkInCheckedInAt(checkInTime(candidate.checkedAt, locale)));
  const bool notRegistered = candidate.registeredForSession == false;
  if (notRegistered) parts.append(t.checkInNotRegisteredForSession());
  return {parts.join(u" · "_s), notRegistered};
}

QString checkInTargetRowLine(const EventCheckInTargetChoice& choice, const EventsCheckinStrings& t,
                             const QString& locale) {
  QStringList parts;
  if (choice.startsAt && choice.endsAt)
    parts.append(checkInTime(choice.startsAt, locale) + u'–' + checkInTime(choice.endsAt, locale));
  if (choice.locationName) parts.append(receivedRun(*choice.locationName));
  if (choice.alreadyCheckedIn && choice.checkedAt) {
    parts.append(t.checkInCheckedInAt(checkInTime(choice.checkedAt, locale)));
  } else if (!choice.eligible) {
    parts.append(t.checkInRegistrationRequired());
  }
  return parts.join(u" · "_s);
}

int checkInCountdownStart(const std::optional<std::chrono::milliseconds>& retryAfter) {
  if (!retryAfter || retryAfter->count() <= 0) return 0;
  const qint64 seconds = retryAfter->count() / 1000;
  return int(std::clamp<qint64>(seconds, 1, 999));
}

}  // namespace halvoren
