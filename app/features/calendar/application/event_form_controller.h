// EventFormController: holds the calendar event form's draft (EventFormState) for one opening of the form,
// offers every editing operation its controls and sheets call, fills it from remembered choices and templates,
// and saves it: validation, then the create or update request through CalendarRepository.
//
//   const EventFormArgs args{.initialDay = pickedDay};
//   auto controller = container.read(eventFormControllerProvider(args).notifier());
//   controller->setTitle(u"Choir practice"_s);
//   controller->setRecurrence(RecurrenceOption::weekly);
//   std::optional<CalendarEventDetail> saved = co_await controller->submit(endBefore, saveFailed,
//                                                                          titleMissing, weekdaysMissing);
//
// One instance per key (seed, initial day, duplicate; equal values share it), auto-disposed when no screen
// or sheet watches it, so reopening the form starts again. A form with a seed and duplicate false edits that
// event; with duplicate true it creates a copy. The controller holds no user texts: the screen passes the
// messages of its language. The clock (eventFormClockProvider) is read once, when the first state is built.
// submit does not refuse a second call while `submitting` is true: the screen keeps its button inert.
// UI thread only; a save that ends after disposal changes nothing.
#pragma once

#include "app/features/calendar/domain/event_form_state.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

struct CalendarEventDetail;
struct EventFormPrefs;
struct EventFormTemplate;
struct EventLastUsed;

// What the create route "/calendar/events/create" carries as its extra, and the key of the form's controller:
// the picked day of a new event, or the event to copy (duplicate) or, on the edit route, to edit.
struct EventFormArgs {
  std::optional<foundation::DateTime> initialDay;
  std::shared_ptr<const CalendarEventDetail> seed;
  bool duplicate = false;

  // By value: two seeds are the same when the events are equal.
  bool operator==(const EventFormArgs& other) const;
};
size_t qHash(const EventFormArgs& args, size_t seed = 0);

// The device's local date-time now. Replaced in tests to fix the form's start.
using EventFormClock = std::function<foundation::DateTime()>;
extern const foundation::Provider<EventFormClock> eventFormClockProvider;

class EventFormController : public foundation::StateNotifier<EventFormState> {
 public:
  EventFormController(foundation::Ref& ref, const EventFormArgs& args);

  const std::shared_ptr<const CalendarEventDetail>& seed() const { return seed_; }
  const std::optional<foundation::DateTime>& initialDay() const { return initialDay_; }
  bool duplicate() const { return duplicate_; }
  // A new event: no seed, or a copy of one.
  bool isCreate() const { return !seed_ || duplicate_; }

  // The first state of a form: from the seed when there is one, else from the clock and the initial day.
  static EventFormState build(const std::shared_ptr<const CalendarEventDetail>& seed,
                              const std::optional<foundation::DateTime>& initialDay,
                              const foundation::DateTime& now);

  // Editing. Each replaces the state once; the comment names the messages it clears.
  void setTitle(const QString& title);                        // title, submit
  void setDescription(const QString& description);            //
  void setLocation(const QString& location);                  //
  void setDay(const foundation::DateTime& day);               // end; keeps the event's length
  void setStartTime(const QTime& time);                       // end; keeps the event's length
  void setEndDay(const foundation::DateTime& day);            // end
  void setEndTime(const std::optional<QTime>& time);          // end; none removes the end
  void setAllDay(bool allDay);                                // end
  void setCalendar(const std::optional<qint64>& calendarId);  // submit
  void setAudience(const EventAudience& audience);            // submit
  void setRecurrence(RecurrenceOption option);                // weekdays, submit
  void toggleWeekday(const QString& code);                    // weekdays
  // 2 and more: the interval (at most 52); 1 and less switch to weekly.
  void setCustomWeeks(int weeks);
  void setMonthDay(int day);  // clamped to 1-31
  void setMonthWeek(int week);
  void setMonthlyWeekday(const QString& code);
  void setRecurrenceEnd(RecurrenceEnd end);  // submit
  // The repetition runs through the end (23:59:59) of the given day, so that day's occurrence is included.
  void setUntil(const foundation::DateTime& until);
  void setCount(int count);
  void addReminderOffset(int minutes);
  void removeReminderOffset(int minutes);

  // Remembered choices. applyCreateDefaults fills an untouched new form once (no seed, prefillApplied false);
  // the other two apply whenever the member picks them in the presets strip.
  void applyCreateDefaults(const EventFormPrefs& prefs, const QList<qint64>& writableCalendarIds);
  void applyLastUsed(const EventLastUsed& lastUsed);
  void applyTemplate(const EventFormTemplate& tmpl);

  // Validates (title, weekdays, end before start — all three at once) and saves; the saved event, or none
  // with the reason in the state's messages. The texts go into endError, submitError (also for a refusal
  // without the server's own message), titleError and weekdaysError.
  QCoro::Task<std::optional<CalendarEventDetail>> submit(QString endBeforeStartMessage,
                                                         QString saveFailedMessage,
                                                         QString titleMissingMessage,
                                                         QString weekdaysMissingMessage);

 private:
  void apply(EventFormState next);
  void moveStart(const foundation::DateTime& day, const QTime& time);
  // After a create: the last-used choice and a template; failures are swallowed.
  static QCoro::Task<> recordCreatePrefs(foundation::ProviderContainer* container, EventFormState state,
                                         QString title, qint64 calendarId);

  foundation::ProviderContainer* container_;
  const std::shared_ptr<const CalendarEventDetail> seed_;
  const std::optional<foundation::DateTime> initialDay_;
  const bool duplicate_;
};

extern const foundation::NotifierFamily<EventFormController, EventFormArgs> eventFormControllerProvider;

}  // namespace halvoren
