// The event form's sheets driving the form's own controller, the repeat panels' 280 ms size animation on the
// fake clock, and the words the form shows for its repeat and reminder values.
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/core/utils/easing.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/presentation/form_sheets/event_audience_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_calendar_picker_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_form_sheet_texts.h"
#include "app/features/calendar/presentation/form_sheets/event_reminder_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_repeat_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"
#include "app/features/calendar/presentation/form_sheets/repeat_panels.h"
#include "app/features/calendar/presentation/widgets/calendar_recurrence_texts.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/completer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& ru() { return lookupAppLocalizations(u"ru"_s); }

TEST(EventFormSheetTextsTest, ReminderLabels) {
  const struct {
    int minutes;
    QString english;
    QString russian;
  } cases[] = {
      {0, u"At time of event"_s, u"В момент события"_s}, {5, u"5 minutes before"_s, u"За 5 минут"_s},
      {15, u"15 minutes before"_s, u"За 15 минут"_s},    {30, u"30 minutes before"_s, u"За 30 минут"_s},
      {60, u"1 hour before"_s, u"За 1 час"_s},           {120, u"2 hours before"_s, u"За 2 часа"_s},
      {1440, u"1 day before"_s, u"За 1 день"_s},         {2880, u"2 days before"_s, u"За 2 дня"_s},
      {10080, u"1 week before"_s, u"За неделю"_s},       {90, u"90 min before"_s, u"За 90 мин"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reminderOptionLabel(en(), c.minutes), c.english);
    EXPECT_EQ(reminderOptionLabel(ru(), c.minutes), c.russian);
  }
  EXPECT_EQ(eventReminderOffsets(), (QList<int>{0, 5, 15, 30, 60, 120, 1440, 2880, 10080}));
}

TEST(EventFormSheetTextsTest, RepeatSummaryTable) {
  EventFormState base;
  base.day = DateTime::local(2026, 3, 29);  // a Sunday
  const auto with = [&](auto change) {
    EventFormState s = base;
    change(s);
    return s;
  };
  const struct {
    EventFormState state;
    QString english;
    QString russian;
  } cases[] = {
      {base, u"Never"_s, u"Никогда"_s},
      {with([](EventFormState& s) { s.recurrence = RecurrenceOption::weekly; }), u"Every week"_s,
       u"Каждую неделю"_s},
      {with([](EventFormState& s) { s.recurrence = RecurrenceOption::monthlyDate; }),
       u"Every month (on day 29)"_s, u"Каждый месяц (29-го числа)"_s},
      {with([](EventFormState& s) {
         s.recurrence = RecurrenceOption::monthlyDate;
         s.byMonthDay = 31;
       }),
       u"Every month (on day 31)"_s, u"Каждый месяц (31-го числа)"_s},
      {with([](EventFormState& s) {
         s.recurrence = RecurrenceOption::monthly;
         s.monthWeek = -1;
       }),
       u"Every month (last week: Sun)"_s, u"Каждый месяц (последняя неделя: вс)"_s},
      {with([](EventFormState& s) {
         s.recurrence = RecurrenceOption::monthly;
         s.monthWeek = 2;
         s.monthlyWeekday = u"TUESDAY"_s;
       }),
       u"Every month (week 2: Tue)"_s, u"Каждый месяц (2-я неделя: вт)"_s},
      {with([](EventFormState& s) {
         s.recurrence = RecurrenceOption::customWeekly;
         s.customWeeks = 2;
       }),
       u"Every 2 weeks"_s, u"Каждые 2 недели"_s},
      {with([](EventFormState& s) {
         s.recurrence = RecurrenceOption::customWeekly;
         s.customWeeks = 5;
       }),
       u"Every 5 weeks"_s, u"Каждые 5 недель"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(repeatOptionSummary(en(), c.state), c.english);
    EXPECT_EQ(repeatOptionSummary(ru(), c.state), c.russian);
  }
}

TEST(EventFormSheetTextsTest, WeekdayShortNamesMondayFirst) {
  QStringList english;
  QStringList russian;
  for (const QString& code : eventWeekdayCodes()) {
    english.append(repeatWeekdayShortName(code, u"en"_s));
    russian.append(repeatWeekdayShortName(code, u"ru"_s));
  }
  EXPECT_EQ(english, (QStringList{u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s, u"Sun"_s}));
  EXPECT_EQ(russian, (QStringList{u"пн"_s, u"вт"_s, u"ср"_s, u"чт"_s, u"пт"_s, u"сб"_s, u"вс"_s}));
  EXPECT_EQ(repeatWeekdayShortName(u"NOT_A_DAY"_s, u"en"_s), u"Mon"_s);
}

// A list that answers the test's value, fails, or stays loading until disposed.
template <typename Base, typename T>
class ScriptedList : public Base {
 public:
  ScriptedList(foundation::Ref& ref, std::optional<QList<T>> list, bool fails)
      : Base(ref), list_(std::move(list)), fails_(fails) {
    ref.onDispose([pending = pending_] {
      foundation::Completer<> settle = pending;
      settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(u"disposed"_s)));
    });
  }
  QCoro::Task<QList<T>> build() override {
    if (fails_) throw foundation::StateError(u"down"_s);
    if (!list_) co_await pending_.future();
    co_return *list_;
  }

 private:
  std::optional<QList<T>> list_;
  bool fails_;
  foundation::Completer<> pending_;
};

struct AudienceLists {
  std::optional<QList<NamedAudience>> named = QList<NamedAudience>{};
  bool namedFails = false;
  std::optional<QList<Ministry>> ministries = QList<Ministry>{};
  bool ministriesFail = false;
  std::optional<QList<SmallGroup>> groups = QList<SmallGroup>{};
  bool groupsFail = false;
};

class EventFormSheetsTest : public testing::ScreenFixture {
 protected:
  void startWith(AudienceLists lists = {}) {
    std::vector<foundation::Override> o;
    o.push_back(eventFormClockProvider.overrideWithValue(
        EventFormClock([] { return DateTime::local(2026, 3, 10, 9, 10); })));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(workspaceAudiencesProvider.overrideWith(
        [lists](foundation::Ref) -> QCoro::Task<QList<NamedAudience>> {
          if (lists.namedFails) throw foundation::StateError(u"down"_s);
          co_return lists.named.value_or(QList<NamedAudience>{});
        }));
    o.push_back(ministriesListControllerProvider.overrideWith([lists](foundation::Ref& ref) {
      return std::make_shared<ScriptedList<MinistriesListController, Ministry>>(ref, lists.ministries,
                                                                                lists.ministriesFail);
    }));
    o.push_back(groupsListControllerProvider.overrideWith([lists](foundation::Ref& ref) {
      return std::make_shared<ScriptedList<GroupsListController, SmallGroup>>(ref, lists.groups,
                                                                              lists.groupsFail);
    }));
    start(std::move(o));
    // The repeat sheet's panels open and close on the fake clock.
    setWidgetClock(window_.get(), &clock_);
    keep_ = container_->listen(eventFormControllerProvider(args_), [](const auto&, const auto&) {});
    controller_ = container_->read(eventFormControllerProvider(args_).notifier());
  }
  EventFormState state() const { return controller_->state(); }
  // A tap as a user makes it: the row is scrolled into the sheet's view first.
  void tap(const QString& key) {
    QWidget* w = find(key);
    ASSERT_TRUE(w) << key.toStdString();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
    }
    settle();
    click(key);
  }
  EventSheetOptionRow* row(const QString& key) const { return find<EventSheetOptionRow>(key); }
  // The repeat sheet's panels open and close in 280 ms; a user waits for them before tapping inside.
  void letPanelsMove() {
    clock_.advance(RepeatPanelReveal::kDuration);
    settle();
  }

  const EventFormArgs args_{};
  foundation::Subscription keep_;
  std::shared_ptr<EventFormController> controller_;
};

TEST_F(EventFormSheetsTest, ReminderSheetAddsOnlyOffsetsNotOnTheForm) {
  startWith();
  QList<int> picked;
  foundation::spawn(showEventReminderSheet(window_.get(), {15}, [&](int m) { picked.append(m); }),
                    u"[test]"_s);
  settle();
  for (int minutes : eventReminderOffsets())
    ASSERT_TRUE(row(u"calendar-reminder-"_s + QString::number(minutes)));
  EXPECT_TRUE(row(u"calendar-reminder-15"_s)->showsCheck());
  click(u"calendar-reminder-15"_s);
  EXPECT_TRUE(picked.isEmpty());
  EXPECT_TRUE(modalOpen()) << "a ticked offset keeps the sheet open";
  click(u"calendar-reminder-0"_s);
  EXPECT_EQ(picked, (QList<int>{0}));
  EXPECT_FALSE(modalOpen());
}

TEST_F(EventFormSheetsTest, CalendarPickerListsWritableFirstAndExplainsTheOthers) {
  startWith();
  const auto calendar = [](qint64 id, bool archived = false) {
    Calendar c;
    c.id = id;
    c.name = u"Calendar "_s + QString::number(id);
    c.isArchived = archived;
    return c;
  };
  const QList<Calendar> all{calendar(1), calendar(2), calendar(3), calendar(4, true)};
  EXPECT_EQ(calendarPickerOrder(all, {3, 4}).size(), 3) << "archived calendars are never listed";
  EXPECT_EQ(calendarPickerOrder(all, {3}).first().id, 3);

  QList<qint64> picked;
  foundation::spawn(
      showEventCalendarPickerSheet(window_.get(), all, [&](qint64 id) { picked.append(id); }, 3, {3}),
      u"[test]"_s);
  settle();
  EXPECT_TRUE(row(u"calendar-picker-3"_s)->showsCheck());
  ASSERT_TRUE(row(u"calendar-picker-readonly-1"_s));
  EXPECT_FALSE(row(u"calendar-picker-readonly-1"_s)->showsCheck());
  // A reader hears each calendar as a choice of the sheet, chosen as it shows the check.
  EXPECT_EQ(testing::toggleReadings(row(u"calendar-picker-3"_s)),
            QStringList{u"Calendar 3 (radio button, on)"_s});
  EXPECT_EQ(testing::toggleReadings(row(u"calendar-picker-readonly-1"_s)),
            QStringList{u"Calendar 1 (radio button, off)"_s})
      << "one it cannot write to is never chosen";
  EXPECT_FALSE(find(u"calendar-picker-4"_s));
  EXPECT_FALSE(find(u"calendar-picker-readonly-4"_s));
  EXPECT_TRUE(find(u"calendar-picker-footnote"_s));
  click(u"calendar-picker-readonly-1"_s);
  EXPECT_EQ(shownToast(), u"You can't create events in this calendar"_s);
  EXPECT_TRUE(picked.isEmpty());
  EXPECT_TRUE(modalOpen());
  click(u"calendar-picker-3"_s);
  EXPECT_EQ(picked, (QList<qint64>{3}));
  EXPECT_FALSE(modalOpen());

  foundation::spawn(showEventCalendarPickerSheet(window_.get(), all, [](qint64) {}, 3, {1, 2, 3}),
                    u"[test]"_s);
  settle();
  EXPECT_FALSE(find(u"calendar-picker-footnote"_s)) << "no footnote when every calendar is writable";
  dismissModal();
}

TEST_F(EventFormSheetsTest, RepeatSheetDrivesTheFormAndStaysOpen) {
  startWith();
  foundation::spawn(showEventRepeatSheet(*container_, window_.get(), args_), u"[test]"_s);
  settle();
  EXPECT_TRUE(row(u"calendar-repeat-none"_s)->showsCheck());
  EXPECT_FALSE(find(u"calendar-repeat-end-never"_s)) << "no end section without a repeat";

  tap(u"calendar-repeat-weekly"_s);
  letPanelsMove();
  EXPECT_EQ(state().recurrence, RecurrenceOption::weekly);
  tap(u"calendar-weekday-FRIDAY"_s);
  EXPECT_TRUE(state().weekdays.contains(u"FRIDAY"_s));
  auto* friday = find<RepeatRoundCell>(u"calendar-weekday-FRIDAY"_s);
  ASSERT_TRUE(friday);
  EXPECT_TRUE(friday->isSelected()) << "the sheet follows the form's state";
  // A reader hears the repeat chosen and each weekday with whether it is one of the chosen days.
  EXPECT_EQ(testing::toggleReadings(row(u"calendar-repeat-weekly"_s)),
            QStringList{row(u"calendar-repeat-weekly"_s)->label() + u" (radio button, on)"_s});
  EXPECT_EQ(testing::toggleReadings(row(u"calendar-repeat-none"_s)),
            QStringList{row(u"calendar-repeat-none"_s)->label() + u" (radio button, off)"_s});
  EXPECT_EQ(testing::toggleReadings(friday), QStringList{friday->text() + u" (check box, on)"_s});

  tap(u"calendar-repeat-monthlyDate"_s);
  letPanelsMove();
  int days = 0;
  for (int day = 1; day <= 31; ++day) days += find(u"calendar-monthday-"_s + QString::number(day)) ? 1 : 0;
  EXPECT_EQ(days, 31);
  EXPECT_FALSE(find(u"calendar-monthday-32"_s));
  tap(u"calendar-monthday-31"_s);
  EXPECT_EQ(state().byMonthDay, 31);
  EXPECT_EQ(testing::toggleReadings(find(u"calendar-monthday-31"_s)),
            QStringList{u"31 (radio button, on)"_s});
  EXPECT_EQ(testing::toggleReadings(find(u"calendar-monthday-30"_s)),
            QStringList{u"30 (radio button, off)"_s});

  tap(u"calendar-repeat-monthly"_s);
  letPanelsMove();
  tap(u"calendar-monthweek-last"_s);
  EXPECT_EQ(state().monthWeek, -1);
  tap(u"calendar-weekday-SUNDAY"_s);
  EXPECT_EQ(state().monthlyWeekday, u"SUNDAY"_s);

  tap(u"calendar-repeat-customWeekly"_s);
  letPanelsMove();
  for (int i = 0; i < 60; ++i) tap(u"calendar-repeat-interval-inc"_s);
  EXPECT_EQ(state().customWeeks, 52);
  for (int i = 0; i < 60; ++i) tap(u"calendar-repeat-interval-dec"_s);
  EXPECT_EQ(state().customWeeks, 2) << "the interval stepper stops at 2";

  tap(u"calendar-repeat-end-count"_s);
  letPanelsMove();
  EXPECT_EQ(state().recurrenceEnd, RecurrenceEnd::count);
  for (int i = 0; i < 20; ++i) tap(u"calendar-repeat-count-dec"_s);
  EXPECT_EQ(state().count, 1);
  EXPECT_TRUE(modalOpen());
}

TEST_F(EventFormSheetsTest, RepeatPanelsOpenAndCloseWithA280msSizeAnimation) {
  using namespace std::chrono_literals;
  startWith();
  foundation::spawn(showEventRepeatSheet(*container_, window_.get(), args_), u"[test]"_s);
  settle();
  auto* weekly = find<RepeatPanelReveal>(u"calendar-repeat-panel-weekly"_s);
  auto* monthlyDate = find<RepeatPanelReveal>(u"calendar-repeat-panel-monthlyDate"_s);
  auto* ends = find<RepeatPanelReveal>(u"calendar-repeat-ends"_s);
  auto* count = find<RepeatPanelReveal>(u"calendar-repeat-count-panel"_s);
  QWidget* sheet = find(u"halvoren-sheet"_s);
  ASSERT_TRUE(weekly && monthlyDate && ends && count && sheet);
  EXPECT_EQ(weekly->height(), 0);
  EXPECT_EQ(ends->height(), 0);
  const int closedSheet = sheet->height();

  // Opening: from nothing to the panel's height over 280 ms, ease-out cubic, the panel anchored at the top.
  tap(u"calendar-repeat-weekly"_s);
  ASSERT_TRUE(weekly->content());
  const int open = weekly->content()->height();
  ASSERT_GT(open, 0);
  EXPECT_EQ(weekly->content()->y(), 0);
  EXPECT_EQ(weekly->height(), 0) << "the panel starts closed";
  EXPECT_TRUE(weekly->isAnimating());
  clock_.advance(112ms);  // seven frames, 0.4 of the way
  settle();
  EXPECT_NEAR(weekly->height(), open * easeOutCubic(0.4), 1.0);
  EXPECT_GT(ends->height(), 0) << "the end section opens with it";
  EXPECT_LT(ends->height(), ends->content()->height());
  const int midSheet = sheet->height();
  EXPECT_GT(midSheet, closedSheet) << "the sheet follows the panels frame by frame";
  clock_.advance(167ms);
  settle();
  EXPECT_TRUE(weekly->isAnimating()) << "1 ms before the end";
  clock_.advance(1ms);
  settle();
  EXPECT_EQ(weekly->height(), open);
  EXPECT_FALSE(weekly->isAnimating());
  EXPECT_EQ(ends->height(), ends->content()->height());
  EXPECT_GT(sheet->height(), midSheet);

  // Another option: the weekly panel's content goes at once and its place closes while the new one opens.
  tap(u"calendar-repeat-monthlyDate"_s);
  EXPECT_FALSE(weekly->content());
  EXPECT_FALSE(find(u"calendar-weekday-MONDAY"_s));
  EXPECT_EQ(weekly->height(), open) << "the closing place starts at its full height";
  ASSERT_TRUE(monthlyDate->content());
  const int grid = monthlyDate->content()->height();
  EXPECT_EQ(monthlyDate->height(), 0);
  clock_.advance(112ms);
  settle();
  EXPECT_NEAR(weekly->height(), open * (1 - easeOutCubic(0.4)), 1.0);
  EXPECT_NEAR(monthlyDate->height(), grid * easeOutCubic(0.4), 1.0);
  clock_.advance(168ms);
  settle();
  EXPECT_EQ(weekly->height(), 0);
  EXPECT_EQ(monthlyDate->height(), grid);

  // The occurrences panel of "after N times" opens the same way.
  tap(u"calendar-repeat-end-count"_s);
  ASSERT_TRUE(count->content());
  const int stepper = count->content()->height();
  EXPECT_EQ(count->height(), 0);
  clock_.advance(112ms);
  settle();
  EXPECT_NEAR(count->height(), stepper * easeOutCubic(0.4), 1.0);
  clock_.advance(168ms);
  settle();
  EXPECT_EQ(count->height(), stepper);

  // Back to "Never": everything under the options closes.
  tap(u"calendar-repeat-none"_s);
  clock_.advance(280ms);
  settle();
  EXPECT_EQ(monthlyDate->height(), 0);
  EXPECT_EQ(ends->height(), 0);
  EXPECT_EQ(count->height(), 0);
  EXPECT_EQ(sheet->height(), closedSheet);
  EXPECT_TRUE(modalOpen());
}

TEST_F(EventFormSheetsTest, DismissedDatePickerLeavesUntilChosenWithPickADate) {
  startWith();
  controller_->setRecurrence(RecurrenceOption::weekly);
  foundation::spawn(showEventRepeatSheet(*container_, window_.get(), args_), u"[test]"_s);
  settle();
  EXPECT_FALSE(row(u"calendar-repeat-end-until"_s)->trailing());
  click(u"calendar-repeat-end-until"_s);
  EXPECT_EQ(state().recurrenceEnd, RecurrenceEnd::until);
  // The date picker stands over the repeat sheet; closing it picks nothing.
  QList<ModalRoute*> routes = window_->findChildren<ModalRoute*>();
  ASSERT_GE(routes.size(), 2);
  routes.last()->close();
  settle();
  EXPECT_EQ(state().recurrenceEnd, RecurrenceEnd::until);
  EXPECT_FALSE(state().until);
  EXPECT_EQ(row(u"calendar-repeat-end-until"_s)->trailing(), u"Pick a date"_s);
}

TEST_F(EventFormSheetsTest, AudienceSheetSearchesAndPicks) {
  AudienceLists lists;
  lists.named =
      QList<NamedAudience>{{1, u"Youth"_s, false}, {2, u"Archived team"_s, true}, {3, u"Elders"_s, false}};
  lists.ministries = std::nullopt;  // still loading
  lists.groupsFail = true;
  startWith(lists);
  foundation::spawn(showEventAudienceSheet(*container_, window_.get(), args_), u"[test]"_s);
  settle();
  EXPECT_TRUE(row(u"calendar-audience-none"_s)->showsCheck());
  EXPECT_FALSE(find(u"calendar-audience-custom"_s));
  EXPECT_TRUE(find(u"calendar-audience-tab-named"_s));
  EXPECT_TRUE(find(u"calendar-audience-tab-ministries"_s)) << "a loading list is offered";
  EXPECT_FALSE(find(u"calendar-audience-tab-groups"_s)) << "a failed list is left out";
  EXPECT_TRUE(find(u"calendar-audience-named-1"_s));
  EXPECT_FALSE(find(u"calendar-audience-named-2"_s)) << "archived audiences are never offered";

  click(u"calendar-audience-tab-ministries"_s);
  EXPECT_TRUE(find(u"calendar-audience-loading"_s));
  click(u"calendar-audience-tab-named"_s);

  auto* search = find<HalvorenSearchField>(u"calendar-audience-search"_s);
  ASSERT_TRUE(search);
  search->controller()->setText(u"  zzz "_s);
  settle();
  EXPECT_TRUE(find(u"calendar-audience-empty"_s));
  search->controller()->setText(u"ELD"_s);
  settle();
  EXPECT_FALSE(find(u"calendar-audience-named-1"_s));
  click(u"calendar-audience-named-3"_s);
  const EventFormState picked = state();
  const auto* named = picked.audience.as<EventAudienceNamed>();
  ASSERT_TRUE(named);
  EXPECT_EQ(named->audienceId, 3);
  EXPECT_FALSE(modalOpen());
}

}  // namespace
}  // namespace halvoren
