// The rules of a calendar event's page (the occurrence shown, the when-line, who manages it) and the page
// itself against a scripted server: its cards, the actions a manager gets, the delete by scope, and what the
// page and the forms it opens start from after a save of the event's form.
#include "app/core/api/api_providers.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/core/utils/external_links.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/presentation/detail/event_detail_rules.h"
#include "app/features/calendar/presentation/detail/event_detail_screen.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& ru() { return lookupAppLocalizations(u"ru"_s); }

CalendarEventDetail event(DateTime start, std::optional<DateTime> end) {
  CalendarEventDetail e;
  e.id = 42;
  e.calendarId = 3;
  e.title = u"Choir practice"_s;
  e.startsAt = start;
  e.endsAt = end;
  return e;
}

EventRecurrence weekly(QList<QString> days, std::optional<int> interval = std::nullopt) {
  EventRecurrence r;
  r.preset = u"WEEKLY"_s;
  r.byWeekday = std::move(days);
  r.interval = interval;
  return r;
}

TEST(EventDetailRulesTest, OccurrenceOfASeriesTakesTheSlotAndTheEventsLength) {
  const DateTime first = DateTime::local(2026, 3, 5, 9, 0);
  const DateTime slot = DateTime::local(2026, 3, 12, 9, 0);
  CalendarEventDetail series = event(first, first + std::chrono::minutes(90));
  series.recurrence = weekly({u"THURSDAY"_s});

  const EventOccurrence shown = EventOccurrence::of(series, slot);
  EXPECT_EQ(shown.start, slot);
  EXPECT_EQ(shown.end, slot + std::chrono::minutes(90));
  EXPECT_EQ(shown.recurrenceId, slot);
  EXPECT_TRUE(shown.isScopedDeletable(series));

  const EventOccurrence whole = EventOccurrence::of(series, std::nullopt);
  EXPECT_EQ(whole.start, first);
  EXPECT_FALSE(whole.recurrenceId);
  EXPECT_FALSE(whole.isScopedDeletable(series));

  // An override of one slot keeps its own times but still deletes by scope.
  CalendarEventDetail override =
      event(DateTime::local(2026, 3, 12, 10, 0), DateTime::local(2026, 3, 12, 11, 0));
  override.masterEventId = 41;
  const EventOccurrence overridden = EventOccurrence::of(override, slot);
  EXPECT_EQ(overridden.start, override.startsAt);
  EXPECT_EQ(overridden.recurrenceId, slot);
  EXPECT_TRUE(overridden.isScopedDeletable(override));

  const CalendarEventDetail single = event(first, std::nullopt);
  EXPECT_FALSE(EventOccurrence::of(single, slot).isScopedDeletable(single));
  EXPECT_FALSE(EventOccurrence::of(single, slot).end);
}

TEST(EventDetailRulesTest, WhenLineTable) {
  const struct {
    DateTime start;
    std::optional<DateTime> end;
    bool allDay;
    QString english;
    QString russian;
  } cases[] = {
      {DateTime::local(2026, 3, 12, 9, 0), DateTime::local(2026, 3, 12, 10, 30), false,
       u"Thursday, March 12 · 09:00–10:30"_s, u"Четверг, 12 марта · 09:00–10:30"_s},
      {DateTime::local(2026, 3, 12, 22, 0), DateTime::local(2026, 3, 13, 1, 0), false,
       u"Thursday, March 12 · 22:00–01:00 +1"_s, u"Четверг, 12 марта · 22:00–01:00 +1"_s},
      {DateTime::local(2026, 3, 28, 22, 0), DateTime::local(2026, 3, 30, 1, 0), false,
       u"Saturday, March 28 · 22:00–01:00 +2"_s, u"Суббота, 28 марта · 22:00–01:00 +2"_s},
      {DateTime::local(2026, 3, 12, 9, 0), std::nullopt, false, u"Thursday, March 12 · 09:00"_s,
       u"Четверг, 12 марта · 09:00"_s},
      {DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 12, 23, 59), true,
       u"Thursday, March 12 · All day"_s, u"Четверг, 12 марта · Весь день"_s},
  };
  for (const auto& c : cases) {
    CalendarEventDetail e = event(c.start, c.end);
    e.allDay = c.allDay;
    const EventOccurrence shown = EventOccurrence::of(e, std::nullopt);
    EXPECT_EQ(eventWhenLine(en(), e, shown), c.english);
    EXPECT_EQ(eventWhenLine(ru(), e, shown), c.russian);
  }
}

TEST(EventDetailRulesTest, RecurrenceSummaryTable) {
  const auto monthly = [](const char* preset, std::optional<int> interval, std::optional<int> day) {
    EventRecurrence r;
    r.preset = QString::fromLatin1(preset);
    r.interval = interval;
    r.byMonthDay = day;
    return r;
  };
  const struct {
    EventRecurrence recurrence;
    QString english;
    QString russian;
  } cases[] = {
      {monthly("MONTHLY_WEEKDAY", std::nullopt, std::nullopt), u"Monthly"_s, u"Ежемесячно"_s},
      {monthly("MONTHLY_DATE", 1, std::nullopt), u"Monthly by date"_s, u"Каждый месяц по числу"_s},
      {monthly("MONTHLY_DATE", std::nullopt, 15), u"Every month (on day 15)"_s,
       u"Каждый месяц (15-го числа)"_s},
      {monthly("MONTHLY_WEEKDAY", 3, std::nullopt), u"Every 3 months"_s, u"Каждые 3 мес."_s},
      {monthly("MONTHLY_DATE", 2, 15), u"Every 2 months"_s, u"Каждые 2 мес."_s},
      {weekly({u"FRIDAY"_s, u"MONDAY"_s}), u"Weekly: Mon, Fri"_s, u"Еженедельно: пн, пт"_s},
      {weekly({}), u"Weekly"_s, u"Еженедельно"_s},
      {weekly({u"SUNDAY"_s}, 2), u"Every 2 weeks: Sun"_s, u"Каждые 2 недели: вс"_s},
      {weekly({}, 5), u"Every 5 weeks"_s, u"Каждые 5 недель"_s},
      {weekly({}, 21), u"Every 21 weeks"_s, u"Каждые 21 недели"_s},
  };
  for (const auto& c : cases) {
    CalendarEventDetail e = event(DateTime::local(2026, 3, 12, 9, 0), std::nullopt);
    e.recurrence = c.recurrence;
    EXPECT_EQ(eventRepeatLine(en(), e), c.english) << c.recurrence.toString().toStdString();
    EXPECT_EQ(eventRepeatLine(ru(), e), c.russian) << c.recurrence.toString().toStdString();
  }
  CalendarEventDetail plain = event(DateTime::local(2026, 3, 12, 9, 0), std::nullopt);
  EXPECT_FALSE(eventRepeatLine(en(), plain));
  plain.masterEventId = 7;
  EXPECT_EQ(eventRepeatLine(en(), plain), u"Repeats"_s);
}

TEST(EventDetailRulesTest, ManagingNeedsTheListedCalendarThatTakesEvents) {
  Calendar open;
  open.id = 3;
  open.canCreateEvents = true;
  Calendar closed;
  closed.id = 3;
  const CalendarEventDetail e = event(DateTime::local(2026, 3, 12, 9, 0), std::nullopt);
  const QSet<QString> none;
  const QSet<QString> creator{u"calendar:event:create"_s};
  EXPECT_TRUE(canManageEvent({open}, e, none)) << "the calendar lets anyone create";
  EXPECT_FALSE(canManageEvent({closed}, e, none));
  EXPECT_TRUE(canManageEvent({closed}, e, creator));
  EXPECT_TRUE(canManageEvent({closed}, e, {u"calendar:calendar:manage"_s}));
  Calendar other = open;
  other.id = 4;
  EXPECT_FALSE(canManageEvent({other}, e, creator)) << "an unlisted calendar gives no management at all";
  EXPECT_FALSE(canManageEvent({}, e, creator));
}

TEST(EventDetailRulesTest, RegistrationTexts) {
  EXPECT_EQ(registrationCountText(en(), 1, std::nullopt), u"1 registered"_s);
  EXPECT_EQ(registrationCountText(ru(), 1, std::nullopt), u"1 записался"_s);
  EXPECT_EQ(registrationCountText(ru(), 5, std::nullopt), u"5 записались"_s);
  EXPECT_EQ(registrationCountText(ru(), 21, std::nullopt), u"21 записался"_s);
  EXPECT_EQ(registrationCountText(en(), 12, 40), u"12 of 40"_s);
  EXPECT_EQ(registrationCountText(ru(), 12, 40), u"12 из 40"_s);
  const DateTime now = DateTime::local(2026, 3, 1, 12);
  EXPECT_EQ(registrationDeadlineText(en(), DateTime::local(2026, 3, 10, 18), now), u"March 10"_s);
  EXPECT_EQ(registrationDeadlineText(en(), DateTime::local(2027, 1, 5, 18), now), u"January 5, 2027"_s);
  EXPECT_EQ(registrationStateText(ru(), u"FULL"_s), u"Мест нет"_s);
  EXPECT_EQ(registrationStateText(en(), u"WAITLIST"_s), u"WAITLIST"_s);
}

// A calendar list fixed by the test.
class ScriptedCalendars : public CalendarsController {
 public:
  ScriptedCalendars(foundation::Ref& ref, QList<Calendar> list)
      : CalendarsController(ref), list_(std::move(list)) {}
  QCoro::Task<QList<Calendar>> build() override { co_return list_; }

 private:
  QList<Calendar> list_;
};

QString utcText(const DateTime& at) { return at.toUtc().toIso8601String(); }

Json eventJson(DateTime start, std::optional<DateTime> end) {
  Json j = {{"id", 42},
            {"calendarId", 3},
            {"title", "Choir practice"},
            {"startsAt", utcText(start).toStdString()},
            {"allDay", false},
            {"isArchived", false},
            {"createdAt", "2026-01-01T10:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  if (end) j["endsAt"] = utcText(*end).toStdString();
  return j;
}

class EventDetailScreenTest : public testing::ScreenFixture {
 protected:
  void startWith(bool calendarTakesEvents, QSet<QString> permissions = {}) {
    Calendar calendar;
    calendar.id = 3;
    calendar.name = u"Sunday service"_s;
    calendar.baseColor = u"#3366CC"_s;
    calendar.canCreateEvents = calendarTakesEvents;
    const QList<Calendar> list{calendar};
    std::vector<foundation::Override> o;
    o.push_back(routerOverride({"/calendar", "/calendar/events/:eventId", "/calendar/events/:eventId/edit",
                                "/calendar/events/create", "/forms/fill/:formId"}));
    o.push_back(
        calendarRepositoryProvider.overrideWithValue(std::make_shared<CalendarRepository>(server_.client())));
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(calendarsControllerProvider.overrideWith(
        [list](foundation::Ref& ref) { return std::make_shared<ScriptedCalendars>(ref, list); }));
    o.push_back(myWorkspacePermissionsProvider.overrideWithValue(permissions));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    start(std::move(o));
    router_->go(u"/calendar/events/42"_s);
    settle();
  }

  // The query of the last DELETE the server saw.
  QUrlQuery lastDeleteQuery() const {
    for (auto it = server_.transport->requests().crbegin(); it != server_.transport->requests().crend();
         ++it) {
      if (it->method == "DELETE") return QUrlQuery(it->url);
    }
    return {};
  }

  // The form that Edit opened, built from what it handed over, as the router would show it.
  EventFormScreen* openEdit() {
    click(u"calendar-event-edit"_s);
    const auto* seed = std::any_cast<CalendarEventDetail>(&router_->pages().last().state.extra);
    if (!seed) return nullptr;
    return place(new EventFormScreen(
        *container_, EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(*seed)}));
  }
  // Types into one of the form's fields and saves it; the form is gone afterwards.
  void typeAndSave(EventFormScreen* form, const QString& key, const QString& text) {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->input()->editor(), text);
    settle();
    foundation::testing::runAsync(clock_, [form]() -> QCoro::Task<> { co_await form->submit(); });
    settle();
    delete form;
    settle();
  }

  // What the page's label or field with the key shows. One that is not there (a step before failed) fails the
  // step by its key, and the case goes on with an empty text rather than reading through a null pointer.
  QString labelText(const QString& key) const {
    const auto* label = find<KitLabel>(key);
    if (!label) {
      ADD_FAILURE() << key.toStdString() << " is not on the page";
      return {};
    }
    return label->text();
  }
  QString fieldText(const QString& key) const {
    const auto* field = find<HalvorenTextField>(key);
    if (!field) {
      ADD_FAILURE() << key.toStdString() << " is not on the form";
      return {};
    }
    return field->controller()->text();
  }

  const DateTime first_ = DateTime::local(2026, 3, 5, 9, 0);
  const DateTime slot_ = DateTime::local(2026, 3, 12, 9, 0);
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
};

TEST_F(EventDetailScreenTest, DeletingOneOccurrenceSendsItsScopeAndUtcSlot) {
  startWith(true);
  Json series = eventJson(first_, first_ + std::chrono::minutes(90));
  series["recurrence"] = {{"preset", "WEEKLY"}, {"byWeekday", {"THURSDAY"}}};
  answer(u"GET /api/v1/calendar-events/42"_s, ok(series));
  answer(u"DELETE /api/v1/calendar-events/42"_s, ok(nullptr));
  place(new EventDetailScreen(*container_, {.eventId = 42, .occurrence = slot_}));

  auto* when = find<KitLabel>(u"event-when"_s);
  ASSERT_TRUE(when);
  EXPECT_EQ(when->text(), u"Thursday, March 12 · 09:00–10:30"_s);
  click(u"event-delete"_s);
  ASSERT_TRUE(find(u"event-delete-only-this"_s)) << "a slot of a series asks how much goes";
  click(u"event-delete-only-this"_s);

  ASSERT_EQ(hitsOf(u"DELETE /api/v1/calendar-events/42"_s), 1);
  const QUrlQuery query = lastDeleteQuery();
  EXPECT_EQ(query.queryItemValue(u"scope"_s), u"OCCURRENCE"_s);
  // The query form writes the instant's space as "+".
  const QString sent = query.queryItemValue(u"recurrenceId"_s, QUrl::FullyDecoded).replace(u'+', u' ');
  EXPECT_TRUE(sent.endsWith(u'Z')) << sent.toStdString() << " is sent in UTC";
  EXPECT_EQ(DateTime::parse(sent), slot_.toUtc());
  EXPECT_EQ(shownToast(), u"Event deleted"_s);
  EXPECT_EQ(topLocation(), u"/calendar"_s) << "the page leaves after the delete";
}

// The page is read by the event it shows, as the keyboard enters it or as it opens beside the calendar, not
// by its bar's "Event"; one that failed to load by the bar.
TEST_F(EventDetailScreenTest, ThePageIsReadByTheTitleOfItsEvent) {
  struct Case {
    const char* what;
    bool loads;
    QString read;
  };
  const Case cases[] = {{"loaded", true, u"Choir practice"_s}, {"failed to load", false, u"Event"_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(true);
    if (c.loads) {
      answer(u"GET /api/v1/calendar-events/42"_s, ok(eventJson(first_, first_ + std::chrono::minutes(90))));
    } else {
      answer(u"GET /api/v1/calendar-events/42"_s, refusal(500, "INTERNAL"));
    }
    auto* screen = place(new EventDetailScreen(*container_, {.eventId = 42}));
    settle();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(screen)->text(QAccessible::Name), c.read);
    EXPECT_FALSE(screenTitlePending(screen));
  }
}

TEST_F(EventDetailScreenTest, ThisAndFollowingSendsItsScope) {
  startWith(true);
  Json series = eventJson(first_, std::nullopt);
  series["recurrence"] = {{"preset", "WEEKLY"}, {"byWeekday", {"THURSDAY"}}};
  answer(u"GET /api/v1/calendar-events/42"_s, ok(series));
  answer(u"DELETE /api/v1/calendar-events/42"_s, ok(nullptr));
  bool closed = false;
  place(new EventDetailScreen(*container_,
                              {.eventId = 42, .occurrence = slot_, .onClose = [&] { closed = true; }}));
  click(u"event-delete"_s);
  click(u"event-delete-this-and-future"_s);
  EXPECT_EQ(lastDeleteQuery().queryItemValue(u"scope"_s), u"THIS_AND_FUTURE"_s);
  EXPECT_EQ(shownToast(), u"This and the following events deleted"_s);
  EXPECT_TRUE(closed) << "in the pane the close action runs";
}

TEST_F(EventDetailScreenTest, TheSeriesOpenedWithoutAnOccurrenceConfirmsAndDeletesItAll) {
  startWith(true);
  Json series = eventJson(first_, std::nullopt);
  series["recurrence"] = {{"preset", "WEEKLY"}, {"byWeekday", {"THURSDAY"}}};
  answer(u"GET /api/v1/calendar-events/42"_s, ok(series));
  answer(u"DELETE /api/v1/calendar-events/42"_s, ok(nullptr));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  EXPECT_EQ(labelText(u"event-when"_s), u"Thursday, March 5 · 09:00"_s);
  click(u"event-delete"_s);
  EXPECT_FALSE(find(u"event-delete-only-this"_s));
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar-events/42"_s), 0) << "cancel deletes nothing";
  click(u"event-delete"_s);
  click(u"event-delete-confirm"_s);
  const QUrlQuery query = lastDeleteQuery();
  EXPECT_EQ(query.queryItemValue(u"scope"_s), u"SERIES"_s);
  EXPECT_FALSE(query.hasQueryItem(u"recurrenceId"_s));
}

TEST_F(EventDetailScreenTest, FailedDeleteShowsTheServersWordsElseItsOwn) {
  startWith(true);
  answer(u"GET /api/v1/calendar-events/42"_s, ok(eventJson(first_, std::nullopt)));
  answer(u"DELETE /api/v1/calendar-events/42"_s,
         refusal(403, "FORBIDDEN", "Only the organisers may delete it"));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  click(u"event-delete"_s);
  click(u"event-delete-confirm"_s);
  EXPECT_EQ(shownToast(), u"Only the organisers may delete it"_s);
  EXPECT_EQ(topLocation(), u"/calendar/events/42"_s) << "the page stays";
  answer(u"DELETE /api/v1/calendar-events/42"_s, refusal(500, "INTERNAL"));
  click(u"event-delete"_s);
  click(u"event-delete-confirm"_s);
  EXPECT_EQ(shownToast(), u"Couldn't delete the event"_s);
}

TEST_F(EventDetailScreenTest, WhoSeesTheActions) {
  const struct {
    bool calendarTakesEvents;
    QSet<QString> permissions;
    bool manages;
  } cases[] = {
      {false, {}, false},
      {true, {}, true},
      {false, {u"calendar:event:create"_s}, true},
      {false, {u"calendar:calendar:manage"_s}, true},
      {false, {u"groups:group:manage"_s}, false},
  };
  for (const auto& c : cases) {
    startWith(c.calendarTakesEvents, c.permissions);
    answer(u"GET /api/v1/calendar-events/42"_s, ok(eventJson(first_, std::nullopt)));
    place(new EventDetailScreen(*container_, {.eventId = 42}));
    EXPECT_EQ(find(u"calendar-event-edit"_s) != nullptr, c.manages);
    EXPECT_EQ(find(u"event-duplicate"_s) != nullptr, c.manages);
    EXPECT_EQ(find(u"event-delete"_s) != nullptr, c.manages);
    EXPECT_TRUE(find(u"event-hero-card"_s));
  }
}

TEST_F(EventDetailScreenTest, AnEventOfAnUnlistedCalendarHasNoActions) {
  startWith(true, {u"calendar:calendar:manage"_s});
  Json other = eventJson(first_, std::nullopt);
  other["calendarId"] = 99;
  answer(u"GET /api/v1/calendar-events/42"_s, ok(other));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  EXPECT_FALSE(find(u"calendar-event-edit"_s));
  EXPECT_FALSE(find(u"event-delete"_s));
  EXPECT_FALSE(find(u"event-calendar-name"_s));
}

TEST_F(EventDetailScreenTest, RegistrationButtonsOnlyWhileOpen) {
  startWith(false);
  Json withForms = eventJson(first_, std::nullopt);
  withForms["location"] = "Tverskaya 1";
  withForms["registration"] = {
      {"forms",
       {{{"id", 5}, {"title", "Adults"}, {"audience", "ALL"}, {"status", "PUBLISHED"}},
        {{"id", 6},
         {"title", "Kids"},
         {"audience", "ALL"},
         {"status", "PUBLISHED"},
         {"mySubmission", {{"id", 1}, {"submittedAt", "2026-01-02T10:00:00.000Z"}}}}}},
      {"registeredCount", 12},
      {"state", "OPEN"}};
  answer(u"GET /api/v1/calendar-events/42"_s, ok(withForms));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  ASSERT_TRUE(find(u"event-register-5"_s));
  ASSERT_TRUE(find(u"event-register-6"_s));
  EXPECT_TRUE(find(u"event-registration-form-6"_s)->findChild<QWidget*>(u"form-registered-badge"_s));
  EXPECT_FALSE(find(u"event-registration-form-5"_s)->findChild<QWidget*>(u"form-registered-badge"_s));
  click(u"event-register-6"_s);
  EXPECT_EQ(topLocation(), u"/forms/fill/6"_s);

  router_->go(u"/calendar/events/42"_s);
  click(u"event-open-map"_s);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(QUrlQuery(launcher_->opened[0]).queryItemValue(u"text"_s, QUrl::FullyDecoded), u"Tverskaya 1"_s);
  launcher_->result = false;
  click(u"event-open-map"_s);
  EXPECT_EQ(shownToast(), u"Couldn't open the map"_s);

  withForms["registration"]["state"] = "FULL";
  answer(u"GET /api/v1/calendar-events/42"_s, ok(withForms));
  container_->invalidate(calendarEventProvider(42));
  settle();
  EXPECT_FALSE(find(u"event-register-5"_s));
  EXPECT_FALSE(find(u"event-register-6"_s));
}

// A save of the form that Edit opened starts the page's reload. Until it lands, and when it fails, the page
// shows the saved event and Edit and Duplicate start from it, so that a second save keeps the first; Delete
// still goes out. Once a reload lands, the server's copy counts again.
TEST_F(EventDetailScreenTest, UntilTheReloadAfterASaveLandsTheSavedEventIsTheOneShownAndOpened) {
  const QString read = u"GET /api/v1/calendar-events/42"_s;
  const QString save = u"PATCH /api/v1/calendar-events/42"_s;
  for (const bool reloadFails : {false, true}) {
    SCOPED_TRACE(reloadFails ? "the reload failed" : "the reload is held");
    server_.reset();
    startWith(true);
    const Json before = eventJson(first_, std::nullopt);
    Json firstSave = before;
    firstSave["title"] = "Choir practice tonight";
    Json secondSave = firstSave;
    secondSave["description"] = "Bring music";
    const auto reload = [&](const Json& event) {
      answer(read,
             reloadFails ? refusal(500, "INTERNAL") : ok(event).withResponseDelay(std::chrono::hours(1)));
    };
    answer(read, ok(before));
    place(new EventDetailScreen(*container_, {.eventId = 42}));

    EventFormScreen* form = openEdit();
    ASSERT_TRUE(form);
    answer(save, ok(firstSave));
    reload(firstSave);
    ASSERT_NO_FATAL_FAILURE(typeAndSave(form, u"calendar-event-title"_s, u" tonight"_s));
    ASSERT_EQ(hitsOf(save), 1);
    EXPECT_EQ(labelText(u"event-title"_s), u"Choir practice tonight"_s) << "the page shows the old event";

    form = openEdit();
    ASSERT_TRUE(form);
    EXPECT_EQ(fieldText(u"calendar-event-title"_s), u"Choir practice tonight"_s);
    answer(save, ok(secondSave));
    reload(secondSave);
    ASSERT_NO_FATAL_FAILURE(typeAndSave(form, u"calendar-event-description"_s, u"Bring music"_s));
    ASSERT_EQ(hitsOf(save), 2);
    const Json sent = lastBody(save);
    EXPECT_EQ(sent.value("title", ""), "Choir practice tonight") << "the second save undid the first";
    EXPECT_EQ(sent.value("description", ""), "Bring music");

    click(u"event-duplicate"_s);
    const auto* copy = std::any_cast<EventFormArgs>(&router_->pages().last().state.extra);
    ASSERT_TRUE(copy && copy->seed);
    EXPECT_TRUE(copy->duplicate);
    EXPECT_EQ(copy->seed->title, u"Choir practice tonight"_s);
    EXPECT_EQ(copy->seed->description, std::optional<QString>(u"Bring music"_s));
    router_->pop();
    settle();

    answer(u"DELETE /api/v1/calendar-events/42"_s, ok(nullptr));
    click(u"event-delete"_s);
    click(u"event-delete-confirm"_s);
    EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar-events/42"_s), 1);
    clock_.advance(std::chrono::hours(1));  // the held reloads land
    settle();
  }
}

TEST_F(EventDetailScreenTest, AReloadThatLandsAfterASaveShowsTheServersCopy) {
  const QString read = u"GET /api/v1/calendar-events/42"_s;
  startWith(true);
  Json saved = eventJson(first_, std::nullopt);
  saved["title"] = "Choir practice tonight";
  Json server = saved;
  server["title"] = "Choir practice, hall B";
  answer(read, ok(eventJson(first_, std::nullopt)));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  EventFormScreen* form = openEdit();
  ASSERT_TRUE(form);
  answer(u"PATCH /api/v1/calendar-events/42"_s, ok(saved));
  answer(read, ok(server).withResponseDelay(std::chrono::seconds(1)));
  ASSERT_NO_FATAL_FAILURE(typeAndSave(form, u"calendar-event-title"_s, u" tonight"_s));
  EXPECT_EQ(labelText(u"event-title"_s), u"Choir practice tonight"_s);
  clock_.advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(labelText(u"event-title"_s), u"Choir practice, hall B"_s);
  form = openEdit();
  ASSERT_TRUE(form);
  EXPECT_EQ(fieldText(u"calendar-event-title"_s), u"Choir practice, hall B"_s);
}

TEST_F(EventDetailScreenTest, LoadFailureOffersRetry) {
  startWith(true);
  answer(u"GET /api/v1/calendar-events/42"_s, refusal(500, "INTERNAL"));
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  ASSERT_TRUE(find(u"calendar-event-retry"_s));
  EXPECT_FALSE(find(u"calendar-event-edit"_s));
  answer(u"GET /api/v1/calendar-events/42"_s, ok(eventJson(first_, std::nullopt)));
  click(u"calendar-event-retry"_s);
  EXPECT_TRUE(find(u"event-hero-card"_s));
}

// The page walked by keyboard between a control before the screen (the rail) and one of the window made after
// it (a pane, the toast area): Back, Edit, the map, Register and the actions in reading order, both ways; the
// page built again for the event as it was read again is walked as before.
TEST_F(EventDetailScreenTest, TabWalksThePageInReadingOrderBeforeAndAfterItIsBuiltAgain) {
  startWith(true);
  Json withPlace = eventJson(first_, std::nullopt);
  withPlace["location"] = "Tverskaya 1";
  withPlace["registration"] = {
      {"forms", {{{"id", 5}, {"title", "Adults"}, {"audience", "ALL"}, {"status", "PUBLISHED"}}}},
      {"registeredCount", 12},
      {"state", "OPEN"}};
  answer(u"GET /api/v1/calendar-events/42"_s, ok(withPlace));
  auto* rail = new QPushButton(u"Rail"_s, window_.get());
  rail->setObjectName(u"rail"_s);
  rail->show();
  place(new EventDetailScreen(*container_, {.eventId = 42}));
  auto* later = new QPushButton(u"Later"_s, window_.get());
  later->setObjectName(u"made-after-the-page"_s);
  later->show();
  QApplication::setActiveWindow(window_.get());
  settle();

  const QStringList readingOrder = {u"top-bar-back"_s,       u"calendar-event-edit"_s, u"event-open-map"_s,
                                    u"event-register-5"_s,   u"event-duplicate"_s,     u"event-delete"_s,
                                    u"made-after-the-page"_s};
  const QStringList walked = foundation::testing::tabWalk(rail);
  EXPECT_EQ(foundation::testing::walkedAmong(walked, readingOrder), readingOrder)
      << walked.join(u", "_s).toStdString();

  withPlace["title"] = "Choir practice, hall B";
  answer(u"GET /api/v1/calendar-events/42"_s, ok(withPlace));
  container_->invalidate(calendarEventProvider(42));
  settle();
  ASSERT_EQ(find<KitLabel>(u"event-title"_s)->text(), u"Choir practice, hall B"_s)
      << "the page was built again";
  EXPECT_EQ(foundation::testing::tabWalk(rail), walked) << "the page built again is walked as before";
  QStringList back = foundation::testing::tabWalk(rail, false);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
}

}  // namespace
}  // namespace halvoren
