// ctest-label: realtime (the remembered choices are written to the local database on its own thread)
// Saving the event form against a scripted server: the validation messages, the create and update bodies
// with their repetition, reminders, audience and clears, a refusal's message, what a create remembers, and
// the edited event read again for its page.
#include "app/features/calendar/application/event_form_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/event_form_submission.h"
#include "app/features/calendar/data/event_form_prefs_repository.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/async/duration.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

const QString kCreate = u"POST /api/v1/calendars/3/events"_s;
const QString kUpdate = u"PATCH /api/v1/calendar-events/77"_s;

QString utc(const DateTime& local) { return local.toUtc().toIso8601String(); }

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

// Runs `task` to its end on the fake clock and the real event loop together: the reply comes on the clock,
// the remembered choices are written on the database's thread.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr failure;
  bool done = false;
};
template <typename T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out) {
  try {
    out->value = co_await std::move(task);
  } catch (...) {
    out->failure = std::current_exception();
  }
  out->done = true;
}
template <typename T>
T finish(foundation::FakeClock& clock, QCoro::Task<T> task) {
  auto out = std::make_shared<Outcome<T>>();
  QCoro::Task<> running = collect(std::move(task), out);
  const bool done = foundation::testing::spinUntil(
      [&] {
        clock.advance(foundation::Duration(0));
        return out->done;
      },
      std::chrono::seconds(20));
  EXPECT_TRUE(done) << "the save did not finish";
  if (out->failure) std::rethrow_exception(out->failure);
  return out->value ? std::move(*out->value) : T();
}

class EventFormSubmitTest : public testing::BackgroundFixture {
 protected:
  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (replies.contains(key)) return replies.value(key);
      return foundation::FakeReply::json(500, {{"success", false}, {"data", nullptr}, {"error", nullptr}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    list.push_back(appDatabaseProvider.overrideWithValue(db));
    list.push_back(
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)));
    list.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)));
    list.push_back(eventFormClockProvider.overrideWithValue(
        EventFormClock([] { return DateTime::local(2025, 3, 12, 14, 35); })));
    return list;
  }
  void TearDown() override {
    keepAlive = {};
    BackgroundFixture::TearDown();
    foundation::testing::runAsync([d = db]() { return d->close(); });
  }

  std::shared_ptr<EventFormController> open(EventFormArgs args = {}) {
    keepAlive = container->listen(eventFormControllerProvider(args), [](const auto&, const auto&) {});
    return container->read(eventFormControllerProvider(args).notifier());
  }
  // A valid new form in calendar 3 titled "  Choir  ".
  std::shared_ptr<EventFormController> valid(EventFormArgs args = {}) {
    auto c = open(std::move(args));
    c->setTitle(u"  Choir  "_s);
    c->setCalendar(3);
    return c;
  }
  std::optional<CalendarEventDetail> submit(const std::shared_ptr<EventFormController>& c) {
    return finish(*clock, c->submit(u"end before"_s, u"save failed"_s, u"title missing"_s, u"no weekday"_s));
  }
  QList<foundation::TransportRequest> requestsTo(const QString& key) const {
    QList<foundation::TransportRequest> found;
    for (const auto& r : transport->requests()) {
      if (QString::fromLatin1(r.method) + u' ' + r.url.path() == key) found.append(r);
    }
    return found;
  }
  Json lastBody(const QString& key) const {
    const auto found = requestsTo(key);
    if (found.isEmpty() || !found.last().body) return Json();
    return Json::parse(found.last().body->toStdString());
  }
  static foundation::FakeReply ok(Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  QHash<QString, foundation::FakeReply> replies;
  foundation::Subscription keepAlive;
};

TEST_F(EventFormSubmitTest, AllThreeChecksRunAtOnceAndNothingIsSent) {
  auto c = open();
  c->setTitle(u"   "_s);
  c->setCalendar(3);
  c->setRecurrence(RecurrenceOption::weekly);
  c->toggleWeekday(u"WEDNESDAY"_s);
  c->setEndTime(QTime(14, 0));
  c->setEndDay(DateTime::local(2025, 3, 11));
  EXPECT_FALSE(submit(c));
  EXPECT_EQ(c->state().titleError, u"title missing"_s);
  EXPECT_EQ(c->state().weekdaysError, u"no weekday"_s);
  EXPECT_EQ(c->state().endError, u"end before"_s);
  EXPECT_FALSE(c->state().submitting);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(EventFormSubmitTest, AFormWithoutCalendarFailsWithTheSaveText) {
  auto c = open();
  c->setTitle(u"Choir"_s);
  EXPECT_FALSE(submit(c));
  EXPECT_EQ(c->state().submitError, u"save failed"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(EventFormSubmitTest, TheCreateBodyCarriesTheFormInUtc) {
  replies[kCreate] = ok(eventJson(501, 3, "Choir"));
  auto c = valid(EventFormArgs{.initialDay = DateTime::local(2025, 3, 12)});
  c->setLocation(u" Hall "_s);
  c->setDescription(u"   "_s);
  const std::optional<CalendarEventDetail> saved = submit(c);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, 501);
  const Json body = lastBody(kCreate);
  EXPECT_EQ(body.value("title", ""), "Choir") << "sent trimmed";
  EXPECT_EQ(c->state().title, u"  Choir  "_s) << "the form keeps what was typed";
  EXPECT_EQ(body.value("location", ""), "Hall");
  EXPECT_FALSE(body.contains("description")) << "blank: not sent";
  EXPECT_EQ(QString::fromStdString(body.value("startsAt", "")), utc(DateTime::local(2025, 3, 12, 15, 0)));
  EXPECT_EQ(QString::fromStdString(body.value("endsAt", "")), utc(DateTime::local(2025, 3, 12, 16, 0)));
  EXPECT_EQ(body.value("allDay", true), false);
  EXPECT_FALSE(body.contains("reminderOffsetsMinutes")) << "a create without reminders sends none";
  EXPECT_FALSE(body.contains("recurrence"));
  EXPECT_FALSE(body.contains("audience"));
  EXPECT_FALSE(c->state().submitting);
}

TEST_F(EventFormSubmitTest, AnAllDayEventRunsFromMidnightTo2359) {
  replies[kCreate] = ok(eventJson(501, 3, "Choir"));
  auto c = valid(EventFormArgs{.initialDay = DateTime::local(2025, 3, 12)});
  c->setAllDay(true);
  ASSERT_TRUE(submit(c));
  const Json body = lastBody(kCreate);
  EXPECT_EQ(QString::fromStdString(body.value("startsAt", "")), utc(DateTime::local(2025, 3, 12, 0, 0)));
  EXPECT_EQ(QString::fromStdString(body.value("endsAt", "")), utc(DateTime::local(2025, 3, 12, 23, 59)));
  EXPECT_EQ(body.value("allDay", false), true);
}

TEST_F(EventFormSubmitTest, TheRecurrenceSentForEachRepeatChoice) {
  struct Case {
    const char* name;
    std::function<void(EventFormController&)> setUp;
    Json recurrence;
  };
  const std::vector<Case> cases = {
      {"weekly, weekdays picked Tue, Mon, Fri go Monday first",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::weekly);
         c.toggleWeekday(u"WEDNESDAY"_s);
         c.toggleWeekday(u"TUESDAY"_s);
         c.toggleWeekday(u"MONDAY"_s);
         c.toggleWeekday(u"FRIDAY"_s);
       },
       Json{{"preset", "WEEKLY"}, {"interval", 1}, {"byWeekday", {"MONDAY", "TUESDAY", "FRIDAY"}}}},
      {"every 2 weeks",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::customWeekly);
         c.setCustomWeeks(2);
       },
       Json{{"preset", "WEEKLY"}, {"interval", 2}, {"byWeekday", {"WEDNESDAY"}}}},
      {"monthly on the last Sunday",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::monthly);
         c.setMonthWeek(-1);
         c.setMonthlyWeekday(u"SUNDAY"_s);
       },
       Json{{"preset", "MONTHLY_WEEKDAY"}, {"interval", 1}, {"byWeekday", {"SUNDAY"}}, {"monthWeek", -1}}},
      {"monthly by date without a chosen day sends no day",
       [](auto& c) { c.setRecurrence(RecurrenceOption::monthlyDate); },
       Json{{"preset", "MONTHLY_DATE"}, {"interval", 1}}},
      {"monthly on the 31st, 12 times",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::monthlyDate);
         c.setMonthDay(31);
         c.setRecurrenceEnd(RecurrenceEnd::count);
         c.setCount(12);
       },
       Json{{"preset", "MONTHLY_DATE"}, {"interval", 1}, {"byMonthDay", 31}, {"count", 12}}},
      {"until without a date sends neither until nor count",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::weekly);
         c.setCount(5);
         c.setRecurrenceEnd(RecurrenceEnd::until);
       },
       Json{{"preset", "WEEKLY"}, {"interval", 1}, {"byWeekday", {"WEDNESDAY"}}}},
      {"until a picked day runs through its end",
       [](auto& c) {
         c.setRecurrence(RecurrenceOption::weekly);
         c.setRecurrenceEnd(RecurrenceEnd::until);
         c.setUntil(DateTime::local(2025, 4, 30));
       },
       Json{{"preset", "WEEKLY"},
            {"interval", 1},
            {"byWeekday", {"WEDNESDAY"}},
            {"until", utc(DateTime::local(2025, 4, 30, 23, 59, 59)).toStdString()}}},
  };
  replies[kCreate] = ok(eventJson(501, 3, "Choir"));
  int second = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Another second of the same day: a form of its own, not the previous case's.
    auto c = valid(EventFormArgs{.initialDay = DateTime::local(2025, 3, 12, 0, 0, ++second)});
    k.setUp(*c);
    ASSERT_TRUE(submit(c));
    EXPECT_EQ(lastBody(kCreate).value("recurrence", Json()), k.recurrence);
  }
}

TEST_F(EventFormSubmitTest, TheAudienceSentForEachKind) {
  api::AudienceSpec group;
  group.base_.type = u"COLLECTIVE"_s;
  group.base_.ownerType = u"GROUP"_s;
  group.base_.ownerId = 8;
  struct Case {
    const char* name;
    EventAudience audience;
    Json sent;
  };
  const std::vector<Case> cases = {
      {"a named audience by its id alone", EventAudienceNamed{4, u"Youth"_s}, Json{{"audienceId", 4}}},
      {"a ministry", EventAudienceCollective{u"MINISTRY"_s, 5, u"Music"_s},
       Json{{"spec", {{"base", {{"type", "COLLECTIVE"}, {"ownerType", "MINISTRY"}, {"ownerId", 5}}}}}}},
      {"a custom audience unchanged", EventAudienceCustom{group},
       Json{{"spec", {{"base", {{"type", "COLLECTIVE"}, {"ownerType", "GROUP"}, {"ownerId", 8}}}}}}},
  };
  replies[kCreate] = ok(eventJson(501, 3, "Choir"));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = valid();
    c->setAudience(k.audience);
    ASSERT_TRUE(submit(c));
    EXPECT_EQ(lastBody(kCreate).value("audience", Json()), k.sent);
  }
  EXPECT_EQ(EventAudience::fromVisibility(EventAudience(EventAudienceCustom{group}).toVisibility()),
            EventAudience(EventAudienceCollective{u"GROUP"_s, 8, std::nullopt}))
      << "a custom audience of the collective shape reads back as the group";
}

CalendarEventDetail storedEvent() {
  CalendarEventDetail e;
  e.id = 77;
  e.calendarId = 3;
  e.title = u"Choir"_s;
  e.description = u"Bring music"_s;
  e.location = u"Hall"_s;
  e.startsAt = DateTime::local(2025, 3, 12, 19, 0);
  e.endsAt = DateTime::local(2025, 3, 12, 21, 0);
  e.reminderOffsets = {15};
  EventRecurrence r;
  r.preset = u"WEEKLY"_s;
  r.interval = 1;
  r.byWeekday = {u"WEDNESDAY"_s};
  r.until = DateTime::fromMicrosecondsSinceEpoch(1751320800000000LL, true).toLocal();
  e.recurrence = r;
  e.audience = api::CalendarVisibility{.audienceId = 4};
  return e;
}

TEST_F(EventFormSubmitTest, AnUpdateSendsEmptyRemindersAndTheServersUntilUnchanged) {
  replies[kUpdate] = ok(eventJson(77, 3, "Choir"));
  auto c = open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(storedEvent())});
  c->removeReminderOffset(15);
  ASSERT_TRUE(submit(c));
  const Json body = lastBody(kUpdate);
  EXPECT_EQ(body.value("reminderOffsetsMinutes", Json()), Json::array());
  EXPECT_EQ(body["recurrence"].value("until", ""), "2025-06-30T22:00:00.000Z");
  EXPECT_FALSE(body.contains("calendarId")) << "the event stays in its calendar";
  EXPECT_TRUE(requestsTo(kCreate).isEmpty());
}

TEST_F(EventFormSubmitTest, AnUpdateThatClearsFieldsSendsTheClears) {
  replies[kUpdate] = ok(eventJson(77, 3, "Choir"));
  auto c = open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(storedEvent())});
  c->setDescription(QString());
  c->setLocation(u"  "_s);
  c->setEndTime(std::nullopt);
  c->setRecurrence(RecurrenceOption::none);
  c->setAudience(EventAudienceNone{});
  submit(c);
  const Json body = lastBody(kUpdate);
  for (const char* key : {"description", "location", "endsAt", "recurrence", "audience"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(body.contains(key)) << "a cleared field goes out, or the server keeps it";
    EXPECT_TRUE(body[key].is_null());
  }
  const EventFormState unchanged = EventFormController::build(
      std::make_shared<const CalendarEventDetail>(storedEvent()), std::nullopt, DateTime());
  EXPECT_TRUE(eventFormPatch(unchanged, storedEvent()).isEmpty()) << "an untouched edit clears nothing";
}

TEST_F(EventFormSubmitTest, ARefusalShowsTheServersMessageElseTheSaveText) {
  struct Case {
    const char* name;
    foundation::FakeReply reply;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"with a message",
       foundation::FakeReply::json(
           400, {{"success", false},
                 {"error", {{"code", "CALENDAR.RECURRENCE_INVALID"}, {"message", "Bad rule"}}}}),
       u"Bad rule"_s},
      {"without one",
       foundation::FakeReply::json(403, {{"success", false}, {"error", {{"code", "FORBIDDEN"}}}}),
       u"save failed"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    replies[kCreate] = k.reply;
    auto c = valid();
    EXPECT_FALSE(submit(c));
    EXPECT_EQ(c->state().submitError, k.shown);
    EXPECT_FALSE(c->state().submitting);
    EXPECT_EQ(c->state().title, u"  Choir  "_s) << "the form keeps its values";
    c->setTitle(u"Choir 2"_s);
    EXPECT_FALSE(c->state().submitError) << "the next change of the title clears it";
  }
}

TEST_F(EventFormSubmitTest, ACreateRemembersItsChoicesAndAnEditDoesNot) {
  replies[kCreate] = ok(eventJson(501, 3, "Choir"));
  replies[kUpdate] = ok(eventJson(77, 3, "Choir"));
  auto copy = open(
      EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(storedEvent()), .duplicate = true});
  copy->setLocation(u" Hall B "_s);
  ASSERT_TRUE(submit(copy));
  EXPECT_EQ(requestsTo(kCreate).size(), 1) << "a copy is created, not updated";

  auto repository = container->read(eventFormPrefsRepositoryProvider);
  EventFormPrefs prefs = finish(*clock, repository->load());
  ASSERT_TRUE(prefs.lastUsed);
  EXPECT_EQ(prefs.lastUsed->calendarId, 3);
  EXPECT_EQ(prefs.lastUsed->durationMinutes, 120);
  EXPECT_EQ(prefs.lastUsed->reminderOffsets, (QList<int>{15}));
  ASSERT_EQ(prefs.templates.size(), 1);
  const EventFormTemplate& made = prefs.templates.first();
  EXPECT_EQ(made.title, u"Choir"_s);
  EXPECT_EQ(made.startMinutesOfDay, 19 * 60);
  EXPECT_EQ(made.location, u"Hall B"_s);
  EXPECT_EQ(made.audienceId, 4);

  auto edit = open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(storedEvent())});
  edit->setTitle(u"Renamed"_s);
  ASSERT_TRUE(submit(edit));
  prefs = finish(*clock, repository->load());
  EXPECT_EQ(prefs.templates.size(), 1) << "an edit records nothing";
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

// The page beside the form watches the event's provider; after an edit it must show the saved event, or the
// next edit starts from the old one and sends it back.
TEST_F(EventFormSubmitTest, ASavedEditReloadsTheEventItsPageShows) {
  const QString read = u"GET /api/v1/calendar-events/77"_s;
  replies[read] = ok(eventJson(77, 3, "Call mum"));
  foundation::Subscription page =
      container->listen(calendarEventProvider(77), [](const auto&, const auto&) {});
  auto titleShown = [&] {
    clock->advance(foundation::Duration(0));
    const auto value = container->read(calendarEventProvider(77));
    return value.valueOrNull() && !value.isLoading() ? value.valueOrNull()->title : QString();
  };
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return titleShown() == u"Call mum"_s; },
                                             std::chrono::seconds(20)));
  const CalendarEventDetail shown = *container->read(calendarEventProvider(77)).valueOrNull();

  replies[read] = ok(eventJson(77, 3, "Call mum tonight"));
  replies[kUpdate] = ok(eventJson(77, 3, "Call mum tonight"));
  auto c = open(EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(shown)});
  c->setTitle(u"Call mum tonight"_s);
  ASSERT_TRUE(submit(c));
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return titleShown() == u"Call mum tonight"_s; },
                                             std::chrono::seconds(5)))
      << "the page still shows " << titleShown().toStdString();
  EXPECT_EQ(requestsTo(read).size(), 2);
}

// The same for a save that moves the event to another calendar and for a copy made from it: the page of
// the event the form started from reads it again, and a form opened from the page then starts from the
// server's copy.
TEST_F(EventFormSubmitTest, AMoveOrACopyReloadsThePageOfTheEventItStartedFrom) {
  const QString read = u"GET /api/v1/calendar-events/77"_s;
  replies[read] = ok(eventJson(77, 3, "Call mum"));
  foundation::Subscription page =
      container->listen(calendarEventProvider(77), [](const auto&, const auto&) {});
  auto shown = [&]() -> std::optional<CalendarEventDetail> {
    clock->advance(foundation::Duration(0));
    const auto value = container->read(calendarEventProvider(77));
    if (!value.valueOrNull() || value.isLoading()) return std::nullopt;
    return *value.valueOrNull();
  };
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return shown().has_value(); }, std::chrono::seconds(20)));

  struct Case {
    const char* name;
    bool duplicate;
    qint64 calendarId;  // the calendar the form saves to
    QString request;
    Json reply;
    Json reread;  // what the server holds for event 77 afterwards
  };
  const Case cases[] = {
      {"a move to another calendar", false, 5, kUpdate, eventJson(77, 5, "Call mum"),
       eventJson(77, 5, "Call mum")},
      {"a copy", true, 3, kCreate, eventJson(78, 3, "Call mum"), eventJson(77, 5, "Call mum later")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalendarEventDetail before = *shown();
    const qsizetype reads = requestsTo(read).size();
    replies[read] = ok(c.reread);
    replies[c.request] = ok(c.reply);
    auto form = open(
        EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(before), .duplicate = c.duplicate});
    form->setCalendar(c.calendarId);
    ASSERT_TRUE(submit(form));
    if (!c.duplicate) {
      EXPECT_EQ(lastBody(c.request).value("calendarId", Json()), c.calendarId);
    }
    const qint64 calendar = c.reread.at("calendarId").get<qint64>();
    const QString title = QString::fromStdString(c.reread.at("title").get<std::string>());
    EXPECT_TRUE(foundation::testing::spinUntil(
        [&] { return shown() && shown()->calendarId == calendar && shown()->title == title; },
        std::chrono::seconds(5)))
        << "the page still shows the event of calendar " << (shown() ? shown()->calendarId : 0) << ", titled "
        << (shown() ? shown()->title.toStdString() : std::string());
    EXPECT_EQ(requestsTo(read).size(), reads + 1);
  }
}

}  // namespace
}  // namespace halvoren
