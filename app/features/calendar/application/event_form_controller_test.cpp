// The event form's draft: how a new, copied or edited form starts, what each editing operation does to the
// times, the repeat panels and the reminders, which messages each clears, and the remembered choices.
#include "app/features/calendar/application/event_form_controller.h"

#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

DateTime day(int y, int m, int d) { return DateTime::local(y, m, d); }
QTime t(int h, int m) { return QTime(h, m); }

class EventFormControllerTest : public ::testing::Test {
 protected:
  std::shared_ptr<EventFormController> open(EventFormArgs args = {}) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        eventFormClockProvider.overrideWithValue(EventFormClock([this] { return now; }))});
    keepAlive = container->listen(eventFormControllerProvider(args), [](const auto&, const auto&) {});
    return container->read(eventFormControllerProvider(args).notifier());
  }
  // A form on Wednesday 2025-03-12 with the given start and end.
  std::shared_ptr<EventFormController> timed(QTime start, std::optional<QTime> end, int endOffsetDays = 0) {
    auto c = open(EventFormArgs{.initialDay = day(2025, 3, 12)});
    c->setStartTime(start);
    if (end) {
      EventFormState s = c->state();
      s.endDay = eventFormDayAfter(s.day, endOffsetDays);
      s.endTime = end;
      c->setState(s);
    } else {
      c->setEndTime(std::nullopt);
    }
    return c;
  }

  DateTime now = DateTime::local(2025, 3, 12, 14, 35);
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription keepAlive;
};

TEST_F(EventFormControllerTest, ANewFormStartsAtTheNextFullHourForAnHourOnTheSameDay) {
  struct Case {
    const char* name;
    DateTime now;
    std::optional<DateTime> initialDay;
    DateTime day;
    QTime start;
    DateTime endDay;
    QTime end;
  };
  const std::vector<Case> cases = {
      {"14:35 today", DateTime::local(2025, 3, 12, 14, 35), std::nullopt, day(2025, 3, 12), t(15, 0),
       day(2025, 3, 12), t(16, 0)},
      {"23:10 starts at 00:00 of the same day, not tomorrow", DateTime::local(2025, 3, 12, 23, 10),
       std::nullopt, day(2025, 3, 12), t(0, 0), day(2025, 3, 12), t(1, 0)},
      {"22:05 ends at midnight of the next day", DateTime::local(2025, 3, 12, 22, 5), std::nullopt,
       day(2025, 3, 12), t(23, 0), day(2025, 3, 13), t(0, 0)},
      {"a picked day is kept as given", DateTime::local(2025, 3, 12, 9, 0),
       DateTime::local(2025, 4, 2, 7, 30), DateTime::local(2025, 4, 2, 7, 30), t(10, 0), day(2025, 4, 2),
       t(11, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = c.now;
    const EventFormState s = open(EventFormArgs{.initialDay = c.initialDay})->state();
    EXPECT_EQ(s.day, c.day);
    EXPECT_EQ(s.startTime, c.start);
    ASSERT_TRUE(s.endDay && s.endTime);
    EXPECT_EQ(s.endDay->date(), c.endDay.date());
    EXPECT_EQ(*s.endTime, c.end);
    EXPECT_EQ(s.recurrence, RecurrenceOption::none);
    EXPECT_EQ(s.count, 10);
    EXPECT_EQ(s.customWeeks, 3);
    EXPECT_EQ(s.monthWeek, 1);
    EXPECT_TRUE(s.audience.isNone());
    EXPECT_FALSE(s.calendarId);
  }
}

TEST_F(EventFormControllerTest, TheClockIsReadOnceWhenTheFormIsBuilt) {
  auto c = open();
  now = DateTime::local(2025, 3, 12, 20, 0);
  c->setTitle(u"x"_s);
  EXPECT_EQ(c->state().startTime, t(15, 0));
}

TEST_F(EventFormControllerTest, MovingTheStartKeepsTheLength) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<EventFormController>()> form;
    std::function<void(EventFormController&)> move;
    DateTime day;
    QTime start;
    std::optional<DateTime> endDay;
    std::optional<QTime> end;
  };
  const std::vector<Case> cases = {
      {"22:30-23:30 moved to 23:45 ends 00:45 the next day", [this] { return timed(t(22, 30), t(23, 30)); },
       [](EventFormController& c) { c.setStartTime(t(23, 45)); }, day(2025, 3, 12), t(23, 45),
       day(2025, 3, 13), t(0, 45)},
      {"a zero span becomes an hour", [this] { return timed(t(10, 0), t(10, 0)); },
       [](EventFormController& c) { c.setStartTime(t(12, 0)); }, day(2025, 3, 12), t(12, 0), day(2025, 3, 12),
       t(13, 0)},
      {"an overnight event moved to another day stays overnight",
       [this] { return timed(t(22, 0), t(2, 0), 1); },
       [](EventFormController& c) { c.setDay(day(2025, 3, 31)); }, day(2025, 3, 31), t(22, 0),
       day(2025, 4, 1), t(2, 0)},
      {"without an end it stays without end", [this] { return timed(t(9, 0), std::nullopt); },
       [](EventFormController& c) { c.setDay(day(2025, 3, 20)); }, day(2025, 3, 20), t(9, 0), std::nullopt,
       std::nullopt},
      {"an all-day event over three days keeps its offset",
       [this] {
         auto c = timed(t(9, 0), t(10, 0), 2);
         c->setAllDay(true);
         return c;
       },
       [](EventFormController& c) { c.setDay(day(2025, 3, 30)); }, day(2025, 3, 30), t(9, 0), day(2025, 4, 1),
       t(10, 0)},
      {"an all-day event ending before it starts moves with offset 0",
       [this] {
         auto c = timed(t(9, 0), t(10, 0), -2);
         c->setAllDay(true);
         return c;
       },
       [](EventFormController& c) { c.setDay(day(2025, 3, 20)); }, day(2025, 3, 20), t(9, 0),
       day(2025, 3, 20), t(10, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = c.form();
    EventFormState withError = form->state();
    withError.endError = u"end"_s;
    form->setState(withError);
    c.move(*form);
    const EventFormState& s = form->state();
    EXPECT_EQ(s.day, c.day);
    EXPECT_EQ(s.startTime, c.start);
    EXPECT_EQ(s.endDay ? std::optional<QDate>(s.endDay->date()) : std::nullopt,
              c.endDay ? std::optional<QDate>(c.endDay->date()) : std::nullopt);
    EXPECT_EQ(s.endTime, c.end);
    EXPECT_FALSE(s.endError) << "a change of the start clears the end message";
  }
}

TEST_F(EventFormControllerTest, SettingTheEndTime) {
  auto c = timed(t(22, 0), t(23, 0));
  c->setEndTime(t(8, 0));
  EXPECT_EQ(c->state().endDay->date(), QDate(2025, 3, 13)) << "earlier than the start: the next morning";
  EXPECT_EQ(c->state().endTime, t(8, 0));
  c->setEndTime(t(9, 0));
  EXPECT_EQ(c->state().endDay->date(), QDate(2025, 3, 13)) << "already on another day: the day stays";

  auto same = timed(t(10, 0), t(11, 0));
  same->setEndTime(t(10, 0));
  EXPECT_EQ(same->state().endDay->date(), QDate(2025, 3, 12)) << "an end equal to the start stays that day";

  same->setEndTime(std::nullopt);
  EXPECT_FALSE(same->state().endTime);
  EXPECT_FALSE(same->state().endDay);
}

TEST_F(EventFormControllerTest, AllDayOffAgainRestoresTheTimes) {
  auto c = timed(t(18, 30), t(20, 0));
  c->setAllDay(true);
  EXPECT_EQ(c->state().startTime, t(18, 30));
  c->setAllDay(false);
  EXPECT_EQ(c->state().startTime, t(18, 30));
  EXPECT_EQ(c->state().endTime, t(20, 0));
}

TEST_F(EventFormControllerTest, TheRepeatChoiceAndItsPanels) {
  // 2025-03-12 is a Wednesday.
  auto c = open(EventFormArgs{.initialDay = day(2025, 3, 12)});
  c->setRecurrence(RecurrenceOption::weekly);
  EXPECT_EQ(c->state().weekdays, QSet<QString>{u"WEDNESDAY"_s});
  c->toggleWeekday(u"WEDNESDAY"_s);
  EXPECT_TRUE(c->state().weekdays.isEmpty()) << "the only weekday can be taken away";
  c->toggleWeekday(u"FRIDAY"_s);
  c->setRecurrence(RecurrenceOption::monthlyDate);
  c->setRecurrence(RecurrenceOption::customWeekly);
  EXPECT_EQ(c->state().weekdays, QSet<QString>{u"FRIDAY"_s}) << "the weekdays survive another choice";
  c->toggleWeekday(u"FRIDAY"_s);
  c->setRecurrence(RecurrenceOption::weekly);
  EXPECT_EQ(c->state().weekdays, QSet<QString>{u"WEDNESDAY"_s}) << "emptied again: the start's weekday";

  struct WeeksCase {
    int given;
    int stored;
    RecurrenceOption option;
  };
  c->setRecurrence(RecurrenceOption::customWeekly);
  c->setCustomWeeks(5);
  for (const WeeksCase& w : std::vector<WeeksCase>{{60, 52, RecurrenceOption::customWeekly},
                                                   {2, 2, RecurrenceOption::customWeekly},
                                                   {1, 2, RecurrenceOption::weekly}}) {
    SCOPED_TRACE(w.given);
    c->setCustomWeeks(w.given);
    EXPECT_EQ(c->state().customWeeks, w.stored);
    EXPECT_EQ(c->state().recurrence, w.option);
  }
  for (const auto& [given, stored] : std::vector<std::pair<int, int>>{{0, 1}, {40, 31}, {15, 15}}) {
    c->setMonthDay(given);
    EXPECT_EQ(c->state().byMonthDay, stored) << given;
  }
}

TEST_F(EventFormControllerTest, TheFirstMonthlyChoiceTakesTheWeekOfTheStart) {
  struct Case {
    QDate start;
    int week;
    QString weekday;
  };
  for (const Case& k : std::vector<Case>{{QDate(2025, 3, 30), -1, u"SUNDAY"_s},
                                         {QDate(2025, 3, 7), 1, u"FRIDAY"_s},
                                         {QDate(2025, 3, 28), 4, u"FRIDAY"_s},
                                         {QDate(2025, 3, 29), -1, u"SATURDAY"_s}}) {
    SCOPED_TRACE(k.start.toString(Qt::ISODate).toStdString());
    auto c =
        open(EventFormArgs{.initialDay = DateTime::local(k.start.year(), k.start.month(), k.start.day())});
    c->setRecurrence(RecurrenceOption::monthly);
    EXPECT_EQ(c->state().monthWeek, k.week);
    EXPECT_EQ(c->state().monthlyWeekday, k.weekday);
    c->setMonthWeek(2);
    c->setRecurrence(RecurrenceOption::none);
    c->setRecurrence(RecurrenceOption::monthly);
    EXPECT_EQ(c->state().monthWeek, 2) << "a second choice keeps what was set";
  }
}

TEST_F(EventFormControllerTest, RemindersStayAscendingWithoutRepeats) {
  auto c = open();
  c->addReminderOffset(60);
  c->addReminderOffset(15);
  c->addReminderOffset(60);
  EXPECT_EQ(c->state().reminderOffsets, (QList<int>{15, 60}));
  c->removeReminderOffset(5);
  EXPECT_EQ(c->state().reminderOffsets, (QList<int>{15, 60}));
  c->removeReminderOffset(15);
  EXPECT_EQ(c->state().reminderOffsets, (QList<int>{60}));
}

TEST_F(EventFormControllerTest, EachOperationClearsTheMessagesAboutWhatItChanges) {
  struct Case {
    const char* name;
    std::function<void(EventFormController&)> op;
    bool title, weekdays, end, submit;  // cleared
  };
  const std::vector<Case> cases = {
      {"setTitle", [](auto& c) { c.setTitle(u"A"_s); }, true, false, false, true},
      {"setDescription", [](auto& c) { c.setDescription(u"A"_s); }, false, false, false, false},
      {"setDay", [](auto& c) { c.setDay(day(2025, 5, 1)); }, false, false, true, false},
      {"setAllDay", [](auto& c) { c.setAllDay(true); }, false, false, true, false},
      {"setEndDay", [](auto& c) { c.setEndDay(day(2025, 5, 1)); }, false, false, true, false},
      {"setCalendar", [](auto& c) { c.setCalendar(3); }, false, false, false, true},
      {"setAudience",
       [](auto& c) {
         c.setAudience(EventAudienceNamed{4, std::nullopt});
       },
       false, false, false, true},
      {"setRecurrence", [](auto& c) { c.setRecurrence(RecurrenceOption::weekly); }, false, true, false, true},
      {"toggleWeekday", [](auto& c) { c.toggleWeekday(u"MONDAY"_s); }, false, true, false, false},
      {"setRecurrenceEnd", [](auto& c) { c.setRecurrenceEnd(RecurrenceEnd::count); }, false, false, false,
       true},
      {"setCount", [](auto& c) { c.setCount(4); }, false, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = open();
    EventFormState s = c->state();
    s.titleError = u"t"_s;
    s.weekdaysError = u"w"_s;
    s.endError = u"e"_s;
    s.submitError = u"s"_s;
    c->setState(s);
    k.op(*c);
    EXPECT_EQ(!c->state().titleError, k.title);
    EXPECT_EQ(!c->state().weekdaysError, k.weekdays);
    EXPECT_EQ(!c->state().endError, k.end);
    EXPECT_EQ(!c->state().submitError, k.submit);
  }
}

TEST_F(EventFormControllerTest, UntilTakesInTheWholePickedDay) {
  auto c = open();
  c->setUntil(day(2025, 6, 30));
  ASSERT_TRUE(c->state().until);
  EXPECT_EQ(c->state().until->date(), QDate(2025, 6, 30));
  EXPECT_FALSE(c->state().until->isBefore(DateTime::local(2025, 6, 30, 23, 59)))
      << "an occurrence at the evening of the last day is still in";
}

CalendarEventDetail seedEvent() {
  CalendarEventDetail e;
  e.id = 77;
  e.calendarId = 3;
  e.title = u"Choir"_s;
  e.startsAt = DateTime::local(2025, 3, 12, 19, 30);
  e.endsAt = DateTime::local(2025, 3, 12, 21, 0);
  e.reminderOffsets = {10, 60};
  return e;
}

TEST_F(EventFormControllerTest, AFormFromAStoredEventReadsItsRepetition) {
  struct Case {
    const char* name;
    EventRecurrence recurrence;
    RecurrenceOption option;
    int customWeeks;
    RecurrenceEnd end;
    int count;
    QSet<QString> weekdays;
    std::optional<int> monthDay;
    std::optional<QString> monthlyWeekday;
    int monthWeek;
  };
  const auto rec = [](QString preset) {
    EventRecurrence r;
    r.preset = std::move(preset);
    return r;
  };
  EventRecurrence weekly3 = rec(u"WEEKLY"_s);
  weekly3.interval = 3;
  weekly3.byWeekday = {u"MONDAY"_s, u"THURSDAY"_s};
  EventRecurrence weekly80 = weekly3;
  weekly80.interval = 80;
  EventRecurrence weekly1 = rec(u"WEEKLY"_s);
  weekly1.interval = 1;
  weekly1.count = 6;
  EventRecurrence both = rec(u"WEEKLY"_s);
  both.until = DateTime::local(2025, 9, 1, 0, 0);
  both.count = 4;
  EventRecurrence monthDate = rec(u"MONTHLY_DATE"_s);
  monthDate.byMonthDay = 31;
  EventRecurrence monthWeekday = rec(u"MONTHLY_WEEKDAY"_s);
  monthWeekday.byWeekday = {u"SUNDAY"_s};
  monthWeekday.monthWeek = -1;
  EventRecurrence monthBare = rec(u"MONTHLY_WEEKDAY"_s);
  const std::vector<Case> cases = {
      {"WEEKLY every 3 weeks",
       weekly3,
       RecurrenceOption::customWeekly,
       3,
       RecurrenceEnd::never,
       10,
       {u"MONDAY"_s, u"THURSDAY"_s},
       std::nullopt,
       std::nullopt,
       1},
      {"WEEKLY every 80 weeks is kept at 52",
       weekly80,
       RecurrenceOption::customWeekly,
       52,
       RecurrenceEnd::never,
       10,
       {u"MONDAY"_s, u"THURSDAY"_s},
       std::nullopt,
       std::nullopt,
       1},
      {"WEEKLY interval 1 with a count",
       weekly1,
       RecurrenceOption::weekly,
       3,
       RecurrenceEnd::count,
       6,
       {},
       std::nullopt,
       std::nullopt,
       1},
      {"until and count: until wins",
       both,
       RecurrenceOption::weekly,
       3,
       RecurrenceEnd::until,
       4,
       {},
       std::nullopt,
       std::nullopt,
       1},
      {"MONTHLY_DATE",
       monthDate,
       RecurrenceOption::monthlyDate,
       3,
       RecurrenceEnd::never,
       10,
       {},
       31,
       std::nullopt,
       1},
      {"MONTHLY_WEEKDAY last Sunday",
       monthWeekday,
       RecurrenceOption::monthly,
       3,
       RecurrenceEnd::never,
       10,
       {},
       std::nullopt,
       u"SUNDAY"_s,
       -1},
      {"MONTHLY_WEEKDAY without a day: the start's (Wednesday, second week)",
       monthBare,
       RecurrenceOption::monthly,
       3,
       RecurrenceEnd::never,
       10,
       {},
       std::nullopt,
       u"WEDNESDAY"_s,
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CalendarEventDetail e = seedEvent();
    e.recurrence = k.recurrence;
    const EventFormState s =
        open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(e)})->state();
    EXPECT_EQ(s.recurrence, k.option);
    EXPECT_EQ(s.customWeeks, k.customWeeks);
    EXPECT_EQ(s.recurrenceEnd, k.end);
    EXPECT_EQ(s.count, k.count);
    EXPECT_EQ(s.weekdays, k.weekdays);
    EXPECT_EQ(s.byMonthDay, k.monthDay);
    EXPECT_EQ(s.monthlyWeekday, k.monthlyWeekday);
    EXPECT_EQ(s.monthWeek, k.monthWeek);
    EXPECT_EQ(s.until, k.recurrence.until);
  }
}

TEST_F(EventFormControllerTest, AFormFromAStoredEventTakesItsFields) {
  CalendarEventDetail e = seedEvent();
  e.description = u"Bring music"_s;
  e.endsAt.reset();
  e.audience = api::CalendarVisibility{.audienceId = 9};
  // The initial day is ignored when there is a seed.
  const EventFormState s = open(EventFormArgs{.initialDay = day(2030, 1, 1),
                                              .seed = std::make_shared<const CalendarEventDetail>(e)})
                               ->state();
  EXPECT_EQ(s.calendarId, 3);
  EXPECT_EQ(s.title, u"Choir"_s);
  EXPECT_EQ(s.description, u"Bring music"_s);
  EXPECT_EQ(s.location, QString());
  EXPECT_EQ(s.day, day(2025, 3, 12));
  EXPECT_EQ(s.startTime, t(19, 30));
  EXPECT_FALSE(s.endDay);
  EXPECT_FALSE(s.endTime);
  EXPECT_EQ(s.reminderOffsets, (QList<int>{10, 60}));
  EXPECT_EQ(s.audience, EventAudience(EventAudienceNamed{9, std::nullopt}));
}

TEST_F(EventFormControllerTest, KeysAreEqualByValue) {
  const auto a = std::make_shared<const CalendarEventDetail>(seedEvent());
  const auto copy = std::make_shared<const CalendarEventDetail>(seedEvent());
  EXPECT_EQ((EventFormArgs{.seed = a}), (EventFormArgs{.seed = copy}));
  EXPECT_EQ(qHash(EventFormArgs{.seed = a}), qHash(EventFormArgs{.seed = copy}));
  EXPECT_FALSE((EventFormArgs{.seed = a}) == (EventFormArgs{.seed = a, .duplicate = true}));
  EXPECT_FALSE((EventFormArgs{.seed = a}) == (EventFormArgs{}));
  EXPECT_FALSE((EventFormArgs{.initialDay = day(2025, 1, 1)}) ==
               (EventFormArgs{.initialDay = day(2025, 1, 2)}));
}

EventLastUsed lastUsed(qint64 calendarId, std::optional<int> duration, QList<int> offsets) {
  EventLastUsed u;
  u.calendarId = calendarId;
  u.durationMinutes = duration;
  u.reminderOffsets = std::move(offsets);
  return u;
}

TEST_F(EventFormControllerTest, CreateDefaultsFillAnUntouchedNewFormOnce) {
  struct Case {
    const char* name;
    std::optional<EventLastUsed> last;
    QList<qint64> writable;
    std::optional<qint64> calendar;
    QTime end;
    QList<int> reminders;
  };
  const std::vector<Case> cases = {
      {"the last calendar when writable, its length and reminders",
       lastUsed(5, 90, {30}),
       {2, 5},
       5,
       t(16, 30),
       {30}},
      {"a last calendar no longer writable: the first writable",
       lastUsed(9, 30, {}),
       {2, 5},
       2,
       t(15, 30),
       {}},
      {"nothing remembered: the first writable, the hour stays", std::nullopt, {4}, 4, t(16, 0), {}},
      {"no writable calendar: none", lastUsed(9, std::nullopt, {15}), {}, std::nullopt, t(16, 0), {15}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = open();
    c->applyCreateDefaults(EventFormPrefs{k.last, {}}, k.writable);
    EXPECT_TRUE(c->state().prefillApplied);
    EXPECT_EQ(c->state().calendarId, k.calendar);
    EXPECT_EQ(c->state().endTime, k.end);
    EXPECT_EQ(c->state().reminderOffsets, k.reminders);
    c->setCalendar(std::nullopt);
    c->applyCreateDefaults(EventFormPrefs{lastUsed(2, 10, {5}), {}}, {2});
    EXPECT_EQ(c->state().calendarId, std::nullopt) << "a second time does nothing";
  }

  auto withReminders = open();
  withReminders->addReminderOffset(5);
  withReminders->setCalendar(7);
  withReminders->applyCreateDefaults(EventFormPrefs{lastUsed(5, 30, {60}), {}}, {5});
  EXPECT_EQ(withReminders->state().reminderOffsets, (QList<int>{5})) << "reminders already set stay";
  EXPECT_EQ(withReminders->state().calendarId, 7) << "a chosen calendar stays";

  auto copy = open(
      EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(seedEvent()), .duplicate = true});
  copy->applyCreateDefaults(EventFormPrefs{lastUsed(5, 30, {60}), {}}, {5});
  EXPECT_FALSE(copy->state().prefillApplied) << "a copy applies no remembered defaults";
  EXPECT_EQ(copy->state().calendarId, 3);
}

TEST_F(EventFormControllerTest, LastUsedAndTemplatesFillTheForm) {
  auto c = open();
  c->setAllDay(false);
  EventFormState s = c->state();
  s.submitError = u"x"_s;
  s.titleError = u"t"_s;
  c->setState(s);
  c->applyLastUsed(lastUsed(5, 45, {10}));
  EXPECT_EQ(c->state().calendarId, 5);
  EXPECT_EQ(c->state().endTime, t(15, 45));
  EXPECT_EQ(c->state().reminderOffsets, (QList<int>{10}));
  EXPECT_FALSE(c->state().submitError);
  EXPECT_TRUE(c->state().titleError) << "the other messages stand";

  EventFormTemplate tmpl;
  tmpl.title = u"Prayer"_s;
  tmpl.calendarId = 6;
  tmpl.startMinutesOfDay = 7 * 60 + 30;
  tmpl.durationMinutes = 1439;
  tmpl.reminderOffsets = {60, 5};
  tmpl.audienceId = 12;
  tmpl.audienceName = u"Leaders"_s;
  c->applyTemplate(tmpl);
  EXPECT_EQ(c->state().title, u"Prayer"_s);
  EXPECT_EQ(c->state().startTime, t(7, 30));
  EXPECT_EQ(c->state().endDay->date(), QDate(2025, 3, 13));
  EXPECT_EQ(c->state().endTime, t(7, 29));
  EXPECT_EQ(c->state().reminderOffsets, (QList<int>{5, 60}));
  EXPECT_EQ(c->state().audience, EventAudience(EventAudienceNamed{12, u"Leaders"_s}));
  EXPECT_FALSE(c->state().titleError);

  EventFormTemplate open_ = tmpl;
  open_.durationMinutes.reset();
  open_.startMinutesOfDay.reset();
  open_.audienceId.reset();
  c->applyTemplate(open_);
  EXPECT_EQ(c->state().startTime, t(7, 30)) << "no start in the template: the start stands";
  EXPECT_FALSE(c->state().endTime) << "no duration: no end";
  EXPECT_FALSE(c->state().endDay);
  EXPECT_TRUE(c->state().audience.isNone());

  EventFormTemplate allDay = tmpl;
  allDay.allDay = true;
  c->setEndDay(day(2025, 3, 20));
  c->applyTemplate(allDay);
  EXPECT_TRUE(c->state().allDay);
  EXPECT_EQ(c->state().effectiveEndDay(), c->state().day);
}

}  // namespace
}  // namespace halvoren
