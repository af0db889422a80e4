// The event form on a scripted server: a new event is created in the remembered or first writable calendar
// and closes with the saved event; a refusal stays on the form with its text and a toast; an edit saves with
// a PATCH and cannot move the event; without a writable calendar the form is not offered; the reminder rows
// and the presets strip.
#include "app/features/calendar/presentation/form/event_form_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/event_form_prefs.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

Json calendarJson(qint64 id, const char* name, bool canCreate, bool archived = false) {
  return Json{{"id", id},
              {"owner", {{"type", "WORKSPACE"}, {"id", 1}}},
              {"name", name},
              {"color", "#3366FF"},
              {"eventCreatePolicy", {{"mode", "MANAGERS"}}},
              {"canCreateEvents", canCreate},
              {"isArchived", archived},
              {"createdAt", "2025-01-01T10:00:00.000Z"},
              {"updatedAt", "2025-01-01T10:00:00.000Z"}};
}

Json eventJson(qint64 id, qint64 calendarId, const char* title) {
  return Json{{"id", id},
              {"calendarId", calendarId},
              {"title", title},
              {"startsAt", "2025-03-12T18:00:00.000Z"},
              {"allDay", false},
              {"isArchived", false},
              {"createdAt", "2025-03-01T10:00:00.000Z"},
              {"updatedAt", "2025-03-01T10:00:00.000Z"}};
}

foundation::FakeReply calendarsPage(Json items) {
  return foundation::FakeReply::json(
      200, {{"success", true},
            {"data", std::move(items)},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", 3}, {"totalPages", 1}}}});
}

class EventFormScreenTest : public testing::ScreenFixture {
 protected:
  void open(EventFormArgs args, QLocale locale = QLocale(QLocale::English)) {
    begin(locale);
    show(std::move(args));
  }
  void begin(QLocale locale = QLocale(QLocale::English)) {
    std::vector<foundation::Override> o = {
        routerOverride({"/calendar", "/calendar/events/create", "/calendar/events/:eventId/edit"}),
        foundation::clockProvider.overrideWithValue(sharedClock()),
        apiClientProvider.overrideWithValue(server_.client()),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)),
        myWorkspacePermissionsProvider.overrideWithValue(permissions),
        eventFormPrefsProvider.overrideWithValue(prefs),
        eventFormClockProvider.overrideWithValue(
            EventFormClock([] { return DateTime::local(2025, 3, 12, 14, 35); })),
    };
    start(std::move(o), QSize(420, 1400), locale);
  }
  void show(EventFormArgs args) {
    screen = place(new EventFormScreen(*container_, std::move(args)));
    settle();
  }
  const EventFormState& state() const { return screen->controller()->state(); }
  QString valueOf(const QString& key) const {
    auto* label = qobject_cast<KitLabel*>(find(key));
    return label ? label->text() : u"<none>"_s;
  }
  void type(const QString& key, const QString& text) {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->input()->editor(), text);
    settle();
  }
  void submit() {
    foundation::testing::runAsync(clock_, [this]() -> QCoro::Task<> { co_await screen->submit(); });
    settle();
  }

  QSet<QString> permissions;
  EventFormPrefs prefs;
  EventFormScreen* screen = nullptr;
};

TEST_F(EventFormScreenTest, ANewEventIsCreatedInTheRememberedCalendarAndClosesWithIt) {
  server_.answer(u"GET /api/v1/calendars"_s,
                 calendarsPage(Json::array({calendarJson(2, "Church", true), calendarJson(3, "Youth", true),
                                            calendarJson(4, "Board", false)})));
  server_.answer(u"POST /api/v1/calendars/3/events"_s, ok(eventJson(501, 3, "Choir")));
  EventLastUsed last;
  last.calendarId = 3;
  last.durationMinutes = 90;
  last.reminderOffsets = {30};
  prefs.lastUsed = last;
  begin();
  foundation::SharedFuture<std::any> result(router_->push(u"/calendar/events/create"_s));
  settle();
  show(EventFormArgs{.initialDay = DateTime::local(2025, 3, 12)});

  EXPECT_EQ(state().calendarId, 3) << "the defaults were applied once the lists came";
  EXPECT_TRUE(state().prefillApplied);
  EXPECT_EQ(valueOf(u"calendar-event-calendar-value"_s), u"Youth"_s);
  EXPECT_EQ(valueOf(u"calendar-event-end-value"_s), u"16:30"_s) << "the remembered 90 minutes";
  EXPECT_TRUE(shown(u"calendar-event-reminder-30"_s));
  EXPECT_TRUE(shown(u"calendar-preset-last-used"_s));
  EXPECT_TRUE(find<HalvorenFormRow>(u"calendar-event-calendar-picker"_s)->hasOnTap());
  EXPECT_FALSE(shown(u"calendar-event-end-date"_s) && state().allDay);

  type(u"calendar-event-title"_s, u"Choir"_s);
  click(u"calendar-event-submit"_s);
  EXPECT_EQ(server_.hitsOf(u"POST /api/v1/calendars/3/events"_s), 1);
  EXPECT_EQ(lastBody(u"POST /api/v1/calendars/3/events"_s).value("title", ""), "Choir");
  ASSERT_TRUE(result.isReady()) << "the form's route closed";
  const std::any value = result.result();
  const auto* saved = std::any_cast<CalendarEventDetail>(&value);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->id, 501);
}

TEST_F(EventFormScreenTest, ARefusalStaysOnTheFormWithItsTextAndAToast) {
  server_.answer(u"GET /api/v1/calendars"_s, calendarsPage(Json::array({calendarJson(2, "Church", true)})));
  server_.answer(u"POST /api/v1/calendars/2/events"_s,
                 refusal(400, "CALENDAR.RECURRENCE_INVALID", "Bad rule"));
  open(EventFormArgs{});
  type(u"calendar-event-title"_s, u"Choir"_s);
  submit();
  EXPECT_EQ(server_.hitsOf(u"POST /api/v1/calendars/2/events"_s), 1);
  QWidget* error = find(u"calendar-event-submit-error"_s);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->accessibleName(), u"Bad rule"_s);
  EXPECT_EQ(shownToast(), u"Bad rule"_s);
  EXPECT_EQ(topLocation(), u"/calendar"_s) << "nothing closed";
  EXPECT_FALSE(state().submitting);
}

TEST_F(EventFormScreenTest, ValidationMessagesShowInPlaceWithoutAToast) {
  server_.answer(u"GET /api/v1/calendars"_s, calendarsPage(Json::array({calendarJson(2, "Church", true)})));
  open(EventFormArgs{});
  screen->controller()->setRecurrence(RecurrenceOption::weekly);
  screen->controller()->toggleWeekday(u"WEDNESDAY"_s);
  settle();
  submit();
  EXPECT_EQ(state().titleError, u"Enter a title"_s);
  ASSERT_NE(find(u"calendar-event-weekdays-error"_s), nullptr);
  EXPECT_EQ(find(u"calendar-event-weekdays-error"_s)->accessibleName(), u"Pick at least one day"_s);
  EXPECT_EQ(shownToast(), QString());
  EXPECT_EQ(server_.hitsOf(u"POST /api/v1/calendars/2/events"_s), 0);
}

CalendarEventDetail storedEvent(qint64 calendarId) {
  CalendarEventDetail e;
  e.id = 77;
  e.calendarId = calendarId;
  e.title = u"Choir"_s;
  e.location = u"Hall"_s;
  e.startsAt = DateTime::local(2025, 3, 12, 19, 0);
  e.reminderOffsets = {5, 15, 45};
  return e;
}

TEST_F(EventFormScreenTest, AnEditSavesWithAPatchAndKeepsItsCalendar) {
  server_.answer(
      u"GET /api/v1/calendars"_s,
      calendarsPage(Json::array({calendarJson(2, "Church", true), calendarJson(4, "Board", false)})));
  server_.answer(u"PATCH /api/v1/calendar-events/77"_s, ok(eventJson(77, 4, "Choir practice")));
  open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(storedEvent(4))});
  EXPECT_FALSE(shown(u"calendar-event-no-calendars"_s)) << "an edit is shown even without write access";
  EXPECT_EQ(valueOf(u"calendar-event-calendar-value"_s), u"Board"_s);
  EXPECT_FALSE(find<HalvorenFormRow>(u"calendar-event-calendar-picker"_s)->hasOnTap());
  EXPECT_EQ(valueOf(u"calendar-event-end-value"_s), u"Not set"_s);
  EXPECT_FALSE(shown(u"calendar-event-end-date"_s)) << "no end time, no end date row";
  EXPECT_TRUE(shown(u"calendar-event-reminder-45"_s)) << "an offset the sheet does not offer is listed";
  EXPECT_FALSE(shown(u"calendar-event-reminder-add"_s)) << "three reminders: no fourth";
  click(u"calendar-event-reminder-remove-45"_s);
  EXPECT_EQ(state().reminderOffsets, (QList<int>{5, 15}));
  EXPECT_TRUE(shown(u"calendar-event-reminder-add"_s));
  EXPECT_FALSE(shown(u"calendar-preset-last-used"_s));

  click(u"calendar-event-all-day"_s);
  EXPECT_TRUE(state().allDay) << "the switch inside its row answers";
  EXPECT_FALSE(shown(u"calendar-event-start"_s));
  EXPECT_TRUE(shown(u"calendar-event-end-date"_s));
  EXPECT_TRUE(shown(u"calendar-event-all-day-hint"_s));
  click(u"calendar-event-all-day"_s);
  EXPECT_FALSE(state().allDay);

  type(u"calendar-event-title"_s, u" practice"_s);
  submit();
  EXPECT_EQ(server_.hitsOf(u"PATCH /api/v1/calendar-events/77"_s), 1);
  const Json body = lastBody(u"PATCH /api/v1/calendar-events/77"_s);
  EXPECT_EQ(body.value("title", ""), "Choir practice");
  EXPECT_FALSE(body.contains("calendarId"));
  EXPECT_EQ(body.value("reminderOffsetsMinutes", Json()), Json::array({5, 15}));
}

TEST_F(EventFormScreenTest, WithoutAWritableCalendarANewEventIsNotOffered) {
  server_.answer(
      u"GET /api/v1/calendars"_s,
      calendarsPage(Json::array({calendarJson(4, "Board", false), calendarJson(5, "Old", true, true)})));
  EventFormTemplate tmpl;
  tmpl.title = u"Board meeting"_s;
  tmpl.calendarId = 4;
  prefs.templates = {tmpl};
  open(EventFormArgs{});
  EXPECT_TRUE(shown(u"calendar-event-no-calendars"_s));
  EXPECT_FALSE(shown(u"calendar-event-title"_s));
  click(u"calendar-event-submit"_s);
  EXPECT_EQ(server_.hitsOf(u"POST /api/v1/calendars/4/events"_s), 0);

  permissions = {u"calendar:event:create"_s};
  open(EventFormArgs{});
  EXPECT_FALSE(shown(u"calendar-event-no-calendars"_s))
      << "the permission makes the workspace calendar writable";
  EXPECT_EQ(state().calendarId, 4) << "the archived calendar is never a default";
  EXPECT_TRUE(shown(u"calendar-preset-template-0"_s));
}

TEST_F(EventFormScreenTest, ATemplateChipFillsTheTitleAndLocationFields) {
  server_.answer(
      u"GET /api/v1/calendars"_s,
      calendarsPage(Json::array({calendarJson(2, "Church", true), calendarJson(3, "Youth", true)})));
  EventFormTemplate other;
  other.title = u"Elsewhere"_s;
  other.calendarId = 9;
  EventFormTemplate tmpl;
  tmpl.title = u"Prayer"_s;
  tmpl.calendarId = 3;
  tmpl.startMinutesOfDay = 7 * 60;
  tmpl.durationMinutes = 90;
  tmpl.location = u"Chapel"_s;
  prefs.templates = {other, tmpl};
  open(EventFormArgs{});
  EXPECT_FALSE(shown(u"calendar-preset-template-1"_s)) << "a template of a calendar not writable is left out";
  click(u"calendar-preset-template-0"_s);
  EXPECT_EQ(state().title, u"Prayer"_s);
  EXPECT_EQ(state().calendarId, 3);
  EXPECT_EQ(qobject_cast<HalvorenTextField*>(find(u"calendar-event-title"_s))->input()->controller()->text(),
            u"Prayer"_s);
  EXPECT_EQ(
      qobject_cast<HalvorenTextField*>(find(u"calendar-event-location"_s))->input()->controller()->text(),
      u"Chapel"_s);
  EXPECT_EQ(valueOf(u"calendar-event-start-value"_s), u"07:00"_s);
  EXPECT_EQ(valueOf(u"calendar-event-end-value"_s), u"08:30"_s);
}

}  // namespace
}  // namespace halvoren
