// Signing up from a seminar card: register for the new session, then cancel the sessions it replaces, and
// report the outcome in a toast that offers to undo it for as long as the toast stays.
//
//   ScheduleRegistrationContext ctx{&container, AppOverlay::of(card), EventsScheduleStrings::of(card),
//                                   EventsDataStrings::of(card)};
//   foundation::spawn(registerFromSchedule(ctx, eventId, {oldPickId}, seminar), "[Events]");
//
// Everything the flow needs is captured in `context` before the first wait, so it runs to its end even when
// the card that started it is rebuilt or gone. It never lets an EventsException reach its caller: refusals
// become toasts. While it runs it keeps the registration controllers it uses alive, so their loading state
// stays visible to the slot. UI thread only; the container must outlive the flow.
#pragma once

#include "app/features/events/domain/event_schedule.h"
#include "app/l10n/events_data_strings.h"
#include "app/l10n/events_schedule_strings.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

class AppOverlay;

struct ScheduleRegistrationContext {
  foundation::ProviderContainer* container = nullptr;
  QPointer<AppOverlay> overlay;
  // The texts of the card that started the flow (its toasts, and the refusals), in its language.
  std::optional<EventsScheduleStrings> texts;
  std::optional<EventsDataStrings> refusals;
};

// Key of the outcome toast's body, for tests and for the undo action's button.
inline constexpr const char* kScheduleRegistrationToastKey = "event-schedule-registration-toast";

QCoro::Task<> registerFromSchedule(ScheduleRegistrationContext context, qint64 eventId,
                                   QList<qint64> replacedIds, EventSession session);

// The undo of a successful registerFromSchedule: registers the replaced sessions again, then cancels the new
// one; a successful undo shows nothing.
QCoro::Task<> undoRegisterFromSchedule(ScheduleRegistrationContext context, qint64 eventId,
                                       QList<qint64> replacedIds, qint64 newSessionId);

}  // namespace halvoren
