// The words of the check-in desk that depend on a verdict, a failure, a post or a participant: the verdict's
// tone, the payment tag, the target line under a verdict (CheckInCardDetails, resolveCheckInCardDetails),
// the failure card's text, the post banner, a candidate's line and a target row's line, and the failure
// card's countdown start.
//
//   const CheckInVerdictTone tone = checkInVerdictTone(result, t, locale);     // "Let them through", …
//   resolveCheckInCardDetails(t.checkInDeskLabel(), desk.singleSessionTitle(), result, schedule);
//
// Times of day are local, with the locale's "Hm" skeleton. UI thread (formatters).
#pragma once

#include "app/features/events/application/checkin/check_in_attempt.h"
#include "app/features/events/domain/checkin/event_check_in_candidate.h"
#include "app/features/events/domain/checkin/event_check_in_result.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

class EventsCheckinStrings;

enum class CheckInTone { success, warning, danger, neutral };

struct CheckInVerdictTone {
  CheckInTone tone = CheckInTone::neutral;
  char32_t icon = 0;
  QString title;
  QString subtitle;
  bool operator==(const CheckInVerdictTone&) const = default;
};

CheckInVerdictTone checkInVerdictTone(const EventCheckInResult& result, const EventsCheckinStrings& t,
                                      const QString& locale);

struct CheckInPaymentLabel {
  QString label;
  CheckInTone tone = CheckInTone::neutral;
  bool operator==(const CheckInPaymentLabel&) const = default;
};
CheckInPaymentLabel checkInPaymentLabel(const QString& paymentStatus, const EventsCheckinStrings& t);

struct CheckInCardDetails {
  QString title;
  std::optional<QString> eventTitle;
  std::optional<foundation::DateTime> startsAt;
  std::optional<foundation::DateTime> endsAt;
  std::optional<QString> place;
  bool operator==(const CheckInCardDetails&) const = default;
};

CheckInCardDetails resolveCheckInCardDetails(const QString& deskLabel,
                                             const std::optional<QString>& singleSessionTitle,
                                             const EventCheckInResult& result, const EventSchedule* schedule);
// The post's name, "start–end" and the place joined by " · " (each only when present); may be empty.
QString checkInTargetLine(const CheckInCardDetails& details, const QString& locale);

// "Hm" of the local time; empty for none.
QString checkInTime(const std::optional<foundation::DateTime>& instant, const QString& locale);

QString checkInFailureText(const CheckInFailed& failure, const EventsCheckinStrings& t);

// The desk label, the session's title or the page title for one post; "Posts: n" for several.
QString checkInScopeBannerText(const QList<EventCheckInTarget>& targets, const EventsCheckinStrings& t);

struct CheckInCandidateLine {
  QString text;
  bool danger = false;
};
CheckInCandidateLine checkInCandidateLine(const EventCheckInCandidate& candidate,
                                          const EventsCheckinStrings& t, const QString& locale);

QString checkInTargetRowLine(const EventCheckInTargetChoice& choice, const EventsCheckinStrings& t,
                             const QString& locale);

// Whole seconds of the wait, at least 1 and at most 999; 0 without a positive wait.
int checkInCountdownStart(const std::optional<std::chrono::milliseconds>& retryAfter);

}  // namespace halvoren
