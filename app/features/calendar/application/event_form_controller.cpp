#include "app/features/calendar/application/event_form_controller.h"

#include "app/features/calendar/application/calendar_invalidation.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/event_form_submission.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/data/event_form_prefs_repository.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/di/clock_provider.h"
#include "foundation/time/calendar.h"

#include <QtCore/QHashFunctions>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

int formMinutesOf(const QTime& time) { return time.hour() * 60 + time.minute(); }

QTime formTimeOf(const foundation::DateTime& value) { return QTime(value.hour(), value.minute()); }

foundation::DateTime formMidnightOf(const foundation::DateTime& value) {
  return foundation::startOfLocalDay(value.date());
}

RecurrenceOption formOptionFromRecurrence(const std::optional<EventRecurrence>& recurrence) {
  if (!recurrence) return RecurrenceOption::none;
  if (recurrence->preset == u"MONTHLY_WEEKDAY"_s) return RecurrenceOption::monthly;
  if (recurrence->preset == u"MONTHLY_DATE"_s) return RecurrenceOption::monthlyDate;
  if (recurrence->interval && *recurrence->interval > 1) return RecurrenceOption::customWeekly;
  return RecurrenceOption::weekly;
}

QList<int> formSortedOffsets(QList<int> offsets) {
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

template <typename List>
QList<int> formIntOffsets(const List& offsets) {
  QList<int> result;
  for (const auto offset : offsets) result.append(static_cast<int>(offset));
  return result;
}

// The end moved to `minutes` after the current start, on the start's day.
void formSetEndFromDuration(EventFormState& state, int minutes) {
  const EventFormEnd end = eventFormEndFrom(state.day, state.startTime, minutes);
  state.endDay = end.day;
  state.endTime = end.time;
}

EventFormState formFromSeed(const CalendarEventDetail& seed) {
  EventFormState state;
  state.calendarId = seed.calendarId;
  state.title = seed.title;
  state.description = seed.description.value_or(QString());
  state.location = seed.location.value_or(QString());
  state.day = formMidnightOf(seed.startsAt);
  state.startTime = formTimeOf(seed.startsAt);
  if (seed.endsAt) {
    state.endDay = formMidnightOf(*seed.endsAt);
    state.endTime = formTimeOf(*seed.endsAt);
  }
  state.allDay = seed.allDay;
  state.reminderOffsets = formSortedOffsets(formIntOffsets(seed.reminderOffsets));
  const std::optional<EventRecurrence>& recurrence = seed.recurrence;
  state.recurrence = formOptionFromRecurrence(recurrence);
  if (recurrence && state.recurrence != RecurrenceOption::monthly) {
    for (const QString& code : recurrence->byWeekday) state.weekdays.insert(code);
  }
  if (recurrence) {
    if (recurrence->until) {
      state.recurrenceEnd = RecurrenceEnd::until;
    } else if (recurrence->count) {
      state.recurrenceEnd = RecurrenceEnd::count;
    }
    state.until = recurrence->until;
    if (recurrence->count) state.count = static_cast<int>(*recurrence->count);
  }
  if (state.recurrence == RecurrenceOption::customWeekly) {
    state.customWeeks = static_cast<int>(std::clamp<qint64>(*recurrence->interval, 2, 52));
  }
  if (state.recurrence == RecurrenceOption::monthlyDate && recurrence->byMonthDay) {
    state.byMonthDay = static_cast<int>(*recurrence->byMonthDay);
  }
  if (state.recurrence == RecurrenceOption::monthly) {
    state.monthlyWeekday = recurrence->byWeekday.isEmpty() ? eventWeekdayOf(state.day.date())
                                                           : QString(recurrence->byWeekday.first());
    state.monthWeek =
        recurrence->monthWeek ? static_cast<int>(*recurrence->monthWeek) : eventMonthWeekOf(state.day.date());
  }
  state.audience = EventAudience::fromVisibility(seed.audience);
  return state;
}

}  // namespace

bool EventFormArgs::operator==(const EventFormArgs& other) const {
  if (initialDay != other.initialDay || duplicate != other.duplicate) return false;
  if (seed == other.seed) return true;
  return seed && other.seed && *seed == *other.seed;
}

size_t qHash(const EventFormArgs& args, size_t seed) {
  // Equal seeds have equal ids; the id alone keeps the hash cheap.
  return qHashMulti(seed, args.initialDay ? qHash(*args.initialDay) + 1 : 0,
                    args.seed ? ::qHash(args.seed->id) + 1 : 0, args.duplicate);
}

const foundation::Provider<EventFormClock> eventFormClockProvider =
    foundation::Provider<EventFormClock>::autoDispose(
        u"eventFormClockProvider"_s, [](foundation::Ref& ref) -> EventFormClock {
          // The client's one clock, so that a test's fake clock decides "now" here too.
          std::shared_ptr<foundation::Clock> clock = ref.read(foundation::clockProvider);
          return [clock] { return clock->now().toLocal(); };
        });

EventFormController::EventFormController(foundation::Ref& ref, const EventFormArgs& args)
    : StateNotifier(build(args.seed, args.initialDay, ref.read(eventFormClockProvider)())),
      container_(&ref.container()),
      seed_(args.seed),
      initialDay_(args.initialDay),
      duplicate_(args.duplicate) {}

EventFormState EventFormController::build(const std::shared_ptr<const CalendarEventDetail>& seed,
                                          const std::optional<foundation::DateTime>& initialDay,
                                          const foundation::DateTime& now) {
  if (seed) return formFromSeed(*seed);
  EventFormState state;
  const foundation::DateTime local = now.toLocal();
  // The picked day exactly as given; only "today" is made from the clock.
  state.day = initialDay ? *initialDay : formMidnightOf(local);
  // At 23:xx the next full hour is 00:00 of the same day: the form never moves to tomorrow by itself.
  state.startTime = QTime((local.hour() + 1) % 24, 0);
  formSetEndFromDuration(state, 60);
  return state;
}

void EventFormController::apply(EventFormState next) { setState(std::move(next)); }

void EventFormController::setTitle(const QString& title) {
  EventFormState next = state();
  next.title = title;
  next.titleError.reset();
  next.submitError.reset();
  apply(std::move(next));
}

void EventFormController::setDescription(const QString& description) {
  EventFormState next = state();
  next.description = description;
  apply(std::move(next));
}

void EventFormController::setLocation(const QString& location) {
  EventFormState next = state();
  next.location = location;
  apply(std::move(next));
}

void EventFormController::moveStart(const foundation::DateTime& day, const QTime& time) {
  const EventFormState& current = state();
  EventFormState next = current;
  const int offset = current.endDayOffset();
  next.day = day;
  next.startTime = time;
  if (current.allDay) {
    next.endDay = eventFormDayAfter(day, std::max(offset, 0));
  } else if (!current.endTime) {
    next.endDay.reset();
    next.endTime.reset();
  } else {
    int span = offset * 1440 + formMinutesOf(*current.endTime) - formMinutesOf(current.startTime);
    if (span < 1) span = 60;
    formSetEndFromDuration(next, span);
  }
  next.endError.reset();
  apply(std::move(next));
}

void EventFormController::setDay(const foundation::DateTime& day) {
  moveStart(formMidnightOf(day), state().startTime);
}

void EventFormController::setStartTime(const QTime& time) {
  moveStart(state().day, QTime(time.hour(), time.minute()));
}

void EventFormController::setEndDay(const foundation::DateTime& day) {
  EventFormState next = state();
  next.endDay = formMidnightOf(day);
  next.endError.reset();
  apply(std::move(next));
}

void EventFormController::setEndTime(const std::optional<QTime>& time) {
  EventFormState next = state();
  if (!time) {
    next.endDay.reset();
    next.endTime.reset();
  } else {
    const QTime end(time->hour(), time->minute());
    foundation::DateTime endDay = next.effectiveEndDay();
    // An end earlier than the start on the same day is read as the next morning.
    if (next.endDayOffset() == 0 && formMinutesOf(end) < formMinutesOf(next.startTime)) {
      endDay = eventFormDayAfter(next.day, 1);
    }
    next.endDay = endDay;
    next.endTime = end;
  }
  next.endError.reset();
  apply(std::move(next));
}

void EventFormController::setAllDay(bool allDay) {
  EventFormState next = state();
  next.allDay = allDay;
  next.endError.reset();
  apply(std::move(next));
}

void EventFormController::setCalendar(const std::optional<qint64>& calendarId) {
  EventFormState next = state();
  next.calendarId = calendarId;
  next.submitError.reset();
  apply(std::move(next));
}

void EventFormController::setAudience(const EventAudience& audience) {
  EventFormState next = state();
  next.audience = audience;
  next.submitError.reset();
  apply(std::move(next));
}

void EventFormController::setRecurrence(RecurrenceOption option) {
  EventFormState next = state();
  if ((option == RecurrenceOption::weekly || option == RecurrenceOption::customWeekly) &&
      next.weekdays.isEmpty()) {
    next.weekdays = {eventWeekdayOf(next.day.date())};
  }
  if (option == RecurrenceOption::monthly && !next.monthlyWeekday) {
    next.monthlyWeekday = eventWeekdayOf(next.day.date());
    next.monthWeek = eventMonthWeekOf(next.day.date());
  }
  next.recurrence = option;
  next.weekdaysError.reset();
  next.submitError.reset();
  apply(std::move(next));
}

void EventFormController::toggleWeekday(const QString& code) {
  EventFormState next = state();
  if (!next.weekdays.remove(code)) next.weekdays.insert(code);
  next.weekdaysError.reset();
  apply(std::move(next));
}

void EventFormController::setCustomWeeks(int weeks) {
  EventFormState next = state();
  if (weeks >= 2) {
    next.customWeeks = std::min(weeks, 52);
  } else {
    next.recurrence = RecurrenceOption::weekly;
  }
  apply(std::move(next));
}

void EventFormController::setMonthDay(int day) {
  EventFormState next = state();
  next.byMonthDay = std::clamp(day, 1, 31);
  apply(std::move(next));
}

void EventFormController::setMonthWeek(int week) {
  EventFormState next = state();
  next.monthWeek = week;
  apply(std::move(next));
}

void EventFormController::setMonthlyWeekday(const QString& code) {
  EventFormState next = state();
  next.monthlyWeekday = code;
  apply(std::move(next));
}

void EventFormController::setRecurrenceEnd(RecurrenceEnd end) {
  EventFormState next = state();
  next.recurrenceEnd = end;
  next.submitError.reset();
  apply(std::move(next));
}

void EventFormController::setUntil(const foundation::DateTime& until) {
  EventFormState next = state();
  // The repetition runs through the picked day: an occurrence later that day is still in. The picker gives
  // the day's midnight, which would leave that day's occurrence out.
  const foundation::DateTime local = until.toLocal();
  next.until = foundation::DateTime::local(local.year(), local.month(), local.day(), 23, 59, 59);
  apply(std::move(next));
}

void EventFormController::setCount(int count) {
  EventFormState next = state();
  next.count = count;
  apply(std::move(next));
}

void EventFormController::addReminderOffset(int minutes) {
  if (state().reminderOffsets.contains(minutes)) return;
  EventFormState next = state();
  next.reminderOffsets.append(minutes);
  std::sort(next.reminderOffsets.begin(), next.reminderOffsets.end());
  apply(std::move(next));
}

void EventFormController::removeReminderOffset(int minutes) {
  if (!state().reminderOffsets.contains(minutes)) return;
  EventFormState next = state();
  next.reminderOffsets.removeAll(minutes);
  apply(std::move(next));
}

void EventFormController::applyCreateDefaults(const EventFormPrefs& prefs,
                                              const QList<qint64>& writableCalendarIds) {
  if (seed_ || state().prefillApplied) return;
  EventFormState next = state();
  next.prefillApplied = true;
  if (!next.calendarId) {
    if (prefs.lastUsed && writableCalendarIds.contains(prefs.lastUsed->calendarId)) {
      next.calendarId = prefs.lastUsed->calendarId;
    } else if (!writableCalendarIds.isEmpty()) {
      next.calendarId = writableCalendarIds.first();
    }
  }
  if (prefs.lastUsed) {
    if (prefs.lastUsed->durationMinutes && !next.allDay) {
      formSetEndFromDuration(next, *prefs.lastUsed->durationMinutes);
    }
    if (next.reminderOffsets.isEmpty())
      next.reminderOffsets = formSortedOffsets(prefs.lastUsed->reminderOffsets);
  }
  apply(std::move(next));
}

void EventFormController::applyLastUsed(const EventLastUsed& lastUsed) {
  EventFormState next = state();
  next.calendarId = lastUsed.calendarId;
  next.reminderOffsets = formSortedOffsets(lastUsed.reminderOffsets);
  next.prefillApplied = true;
  next.submitError.reset();
  if (!next.allDay && lastUsed.durationMinutes) formSetEndFromDuration(next, *lastUsed.durationMinutes);
  apply(std::move(next));
}

void EventFormController::applyTemplate(const EventFormTemplate& tmpl) {
  EventFormState next = state();
  next.calendarId = tmpl.calendarId;
  next.title = tmpl.title;
  next.allDay = tmpl.allDay;
  next.reminderOffsets = formSortedOffsets(tmpl.reminderOffsets);
  next.location = tmpl.location.value_or(QString());
  if (tmpl.audienceId) {
    next.audience = EventAudienceNamed{*tmpl.audienceId, tmpl.audienceName};
  } else {
    next.audience = EventAudienceNone{};
  }
  next.prefillApplied = true;
  next.titleError.reset();
  next.weekdaysError.reset();
  next.submitError.reset();
  if (tmpl.allDay) {
    next.endDay = eventFormDayAfter(next.day, 0);
  } else {
    if (tmpl.startMinutesOfDay) {
      const int minutes = std::clamp(*tmpl.startMinutesOfDay, 0, 1439);
      next.startTime = QTime(minutes / 60, minutes % 60);
    }
    if (tmpl.durationMinutes) {
      formSetEndFromDuration(next, *tmpl.durationMinutes);
    } else {
      next.endDay.reset();
      next.endTime.reset();
    }
  }
  apply(std::move(next));
}

QCoro::Task<> EventFormController::recordCreatePrefs(foundation::ProviderContainer* container,
                                                     EventFormState state, QString title, qint64 calendarId) {
  try {
    std::optional<int> duration = eventFormSpanMinutes(state);
    if (duration && (*duration < 1 || *duration > 1439)) duration.reset();
    EventLastUsed lastUsed;
    lastUsed.calendarId = calendarId;
    lastUsed.durationMinutes = duration;
    lastUsed.reminderOffsets = state.reminderOffsets;
    EventFormTemplate made;
    made.title = title;
    made.calendarId = calendarId;
    if (!state.allDay) made.startMinutesOfDay = formMinutesOf(state.startTime);
    made.durationMinutes = duration;
    made.allDay = state.allDay;
    made.reminderOffsets = state.reminderOffsets;
    const QString location = state.location.trimmed();
    if (!location.isEmpty()) made.location = location;
    if (const auto* named = state.audience.as<EventAudienceNamed>()) {
      made.audienceId = named->audienceId;
      made.audienceName = named->name;
    }
    std::shared_ptr<EventFormPrefsRepository> repository = container->read(eventFormPrefsRepositoryProvider);
    co_await repository->recordCreate(std::move(lastUsed), std::move(made));
  } catch (const std::exception& e) {
    // Remembering is a convenience: the event is created whatever happens here.
    foundation::debugPrint(u"[Calendar] could not remember the event form's choices: "_s +
                           QString::fromUtf8(e.what()));
  }
  container->invalidate(eventFormPrefsProvider);
}

QCoro::Task<std::optional<CalendarEventDetail>> EventFormController::submit(QString endBeforeStartMessage,
                                                                            QString saveFailedMessage,
                                                                            QString titleMissingMessage,
                                                                            QString weekdaysMissingMessage) {
  const QString title = state().title.trimmed();
  EventFormState candidate = state();
  candidate.endError.reset();
  bool invalid = false;
  if (title.isEmpty()) {
    candidate.titleError = titleMissingMessage;
    invalid = true;
  }
  if ((candidate.recurrence == RecurrenceOption::weekly ||
       candidate.recurrence == RecurrenceOption::customWeekly) &&
      candidate.weekdays.isEmpty()) {
    candidate.weekdaysError = weekdaysMissingMessage;
    invalid = true;
  }
  const std::optional<foundation::DateTime> endsAt = eventFormEndsAt(candidate);
  if (endsAt && endsAt->isBefore(eventFormStartsAt(candidate))) {
    candidate.endError = endBeforeStartMessage;
    invalid = true;
  }
  if (invalid) {
    apply(std::move(candidate));
    co_return std::nullopt;
  }
  if (!state().calendarId) {
    EventFormState next = state();
    next.submitError = saveFailedMessage;
    apply(std::move(next));
    co_return std::nullopt;
  }
  {
    EventFormState next = state();
    next.submitting = true;
    next.submitError.reset();
    apply(std::move(next));
  }
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  const std::shared_ptr<const CalendarEventDetail> seed = seed_;
  const bool create = isCreate();
  const EventFormState draft = state();
  const qint64 calendarId = *draft.calendarId;
  std::shared_ptr<CalendarRepository> repository = container->read(calendarRepositoryProvider);
  std::optional<CalendarEventDetail> saved;
  std::optional<QString> refusal;
  try {
    if (create) {
      saved = co_await repository->createEvent(calendarId, eventFormCreateRequest(draft, title));
    } else {
      saved = co_await repository->updateEvent(seed->id, eventFormUpdateRequest(draft, title),
                                               eventFormPatch(draft, *seed));
    }
  } catch (const CalendarException& e) {
    refusal = e.message() && !e.message()->isEmpty() ? *e.message() : saveFailedMessage;
  } catch (const std::exception& e) {
    // A reply that could not be read: the event may have been saved, so every calendar view reads again,
    // and the form stays open with the save-failed message instead of hanging in its submitting state.
    foundation::debugPrint(u"[Calendar] saving the event failed: "_s + QString::fromUtf8(e.what()));
    refusal = saveFailedMessage;
    invalidateCalendarsAfterEventChange(*container, {seed ? seed->id : 0});
  }
  if (saved && create) co_await recordCreatePrefs(container, draft, title, calendarId);
  // The edited event's page reads it again: a page that kept its old copy would seed the next edit from it.
  if (saved) invalidateCalendarsAfterEventChange(*container, {seed ? seed->id : 0, saved->id});
  if (!alive) co_return saved;
  EventFormState next = state();
  next.submitting = false;
  if (refusal) next.submitError = refusal;
  apply(std::move(next));
  co_return saved;
}

const foundation::NotifierFamily<EventFormController, EventFormArgs> eventFormControllerProvider =
    foundation::NotifierFamily<EventFormController, EventFormArgs>::autoDispose(
        u"eventFormControllerProvider"_s);

}  // namespace halvoren
