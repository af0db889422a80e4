// The check-in desk's screen over a scripted server on the fake clock: what it shows for each context, the
// only post chosen and stored by itself, stored posts cut to what is offered, the picker's order, filter and
// confirmation, the search by name (350 ms after typing, two letters at least) leading to the verdict on the
// desk, the clean verdict giving way after 4 s and the duplicate staying with its undo, the failure card's
// countdown, and the verdict card's banners and buttons. With HALVOREN_CHECKIN_SHOTS set to a folder, the
// verdicts are also written there as pictures in both themes and languages.
#include "app/features/events/presentation/checkin/event_check_in_screen.h"
#include "app/features/events/application/checkin/check_in_desk.h"
#include "app/features/events/data/checkin/event_check_in_scope_store.h"
#include "app/features/events/presentation/checkin/check_in_failure_card.h"
#include "app/features/events/presentation/checkin/check_in_scope_picker.h"
#include "app/features/events/presentation/checkin/check_in_target_choice_card.h"
#include "app/features/events/presentation/checkin/check_in_verdict_card.h"
#include "app/features/events/presentation/page/events_screen_testing.h"

#include "app/core/platform/app_lifecycle.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/events/application/checkin/event_check_in_controller.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"
#include "app/l10n/events_checkin_strings.h"
#include "halvoren_api/model/event_checkin_models.h"

#include "foundation/ports/app_lifecycle_source.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ScreenDeskStorage final : public CheckInKeyValueStorage {
 public:
  QMap<QString, QString> values;
  QCoro::Task<std::optional<QString>> read(QString key) override {
    co_return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
  }
  QCoro::Task<> write(QString key, QString value) override {
    values.insert(key, value);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    values.remove(key);
    co_return;
  }
};

Json screenSession(qint64 id, const char* title, const char* from, const char* to,
                   bool registration = false) {
  return {{"sessionId", id},
          {"title", title},
          {"startsAt", testing::utcOf(from)},
          {"endsAt", testing::utcOf(to)},
          {"requiresRegistration", registration}};
}

Json screenResult(const char* verdict, bool recorded, const char* payment = "PAID") {
  return {{"verdict", verdict},
          {"recorded", recorded},
          {"checkedAt", testing::utcOf("2026-06-10T09:41")},
          {"scope", "EVENT"},
          {"method", "MANUAL"},
          {"participantId", 5},
          {"displayName", "David Miller"},
          {"categoryName", "Guest"},
          {"role", "PARTICIPANT"},
          {"paymentStatus", payment},
          {"attendanceMarked", false}};
}

class EventCheckInScreenTest : public testing::EventsScreenFixture {
 protected:
  void serveContext(Json context) {
    answer(u"GET /api/v1/events/12/check-in/context"_s, ok(std::move(context)));
  }
  void open(const char* language = "en", QSize size = QSize(420, 900)) {
    setNow("2026-06-10T09:30");
    serveSchedule(12, testing::scheduleJson(testing::eventJson({.id = 12, .venue = "Grace Church"}), {}));
    startEvents(size,
                {eventCheckInScopeStoreProvider.overrideWithValue(store),
                 appLifecycleSourceProvider.overrideWithValue(
                     std::shared_ptr<foundation::AppLifecycleSource>(lifecycle))},
                language);
    screen = place(new EventCheckInScreen(*container_, 12));
    settle();
  }
  QString textOf(const QString& key) const {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }
  void type(const QString& text) {
    find<HalvorenSearchField>(u"event-checkin-manual-query"_s)->controller()->setText(text);
    settle();
  }
  // Whether a click at the centre of the shown widget reaches it, rather than a card laid over it.
  bool reachable(const QString& key) const {
    QWidget* w = foundation::testing::findShownKey(*window_, key);
    if (!w) return false;
    QWidget* top = window_->childAt(w->mapTo(window_.get(), w->rect().center()));
    return top == w || w->isAncestorOf(top);
  }
  // The scope and session of the last search by name, as "EVENT" or "SESSION/8".
  QString lastSearchPost() const {
    for (qsizetype i = server_.transport->requests().size() - 1; i >= 0; --i) {
      const QUrl url = server_.transport->requests().at(i).url;
      if (!url.path().endsWith(u"/check-in/search"_s)) continue;
      const QUrlQuery query(url);
      const QString session = query.queryItemValue(u"sessionId"_s);
      return query.queryItemValue(u"scope"_s) + (session.isEmpty() ? QString() : u'/' + session);
    }
    return {};
  }

  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle =
      std::make_shared<foundation::FakeAppLifecycleSource>(foundation::AppLifecycleState::resumed);
  std::shared_ptr<ScreenDeskStorage> storage = std::make_shared<ScreenDeskStorage>();
  std::shared_ptr<EventCheckInScopeStore> store = std::make_shared<EventCheckInScopeStore>(storage);
  EventCheckInScreen* screen = nullptr;
};

TEST_F(EventCheckInScreenTest, WhatTheDeskSaysForEachContext) {
  struct Case {
    const char* name;
    Json context;
    QString text;
  };
  const Case cases[] = {
      {"a volunteer without a post",
       {{"volunteer", true}, {"desk", false}, {"sessions", Json::array()}},
       u"You have not been assigned a place to scan yet. Please contact the organisers."_s},
      {"not a volunteer",
       {{"volunteer", false}, {"desk", false}, {"sessions", Json::array()}},
       u"You are not a volunteer of this event"_s},
  };
  for (const Case& c : cases) {
    serveContext(c.context);
    open();
    EXPECT_EQ(textOf(u"event-checkin-message-text"_s), c.text) << c.name;
  }
  answer(u"GET /api/v1/events/12/check-in/context"_s, refusal(404, "EVENTS.NOT_FOUND"));
  open();
  EXPECT_EQ(textOf(u"event-checkin-message-text"_s), u"Event not found or not yet published"_s);
}

TEST_F(EventCheckInScreenTest, TheOnlyPostIsTakenAndStoredAndTheDeskOffersTheSearch) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  open();
  EXPECT_EQ(storage->values.value(u"events.checkin.targets.12"_s),
            uR"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null}]})"_s);
  EXPECT_EQ(textOf(u"event-checkin-message-text"_s),
            u"QR scanning is available in the Halvoren mobile app. Open the scanner on your phone."_s);
  EXPECT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Registration desk"_s);
  EXPECT_TRUE(shown(u"event-checkin-manual-open"_s));
  EXPECT_FALSE(shown(u"event-checkin-scope-switch"_s)) << "one post: nothing to switch to";
}

TEST_F(EventCheckInScreenTest, StoredPostsNoLongerOfferedAreDroppedThenThePickerAsks) {
  storage->values.insert(u"events.checkin.targets.12"_s,
                         uR"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null},)"
                         uR"({"scope":"SESSION","sessionId":7,"title":"Gone"}]})"_s);
  storage->values.insert(u"events.checkin.scope.12"_s, u"EVENT"_s);
  serveContext(
      {{"volunteer", true},
       {"desk", false},
       {"sessions", Json::array({screenSession(8, "Keynote", "2026-06-10T10:00", "2026-06-10T11:00"),
                                 screenSession(9, "Lunch", "2026-06-10T12:00", "2026-06-10T13:00")})}});
  open();
  EXPECT_TRUE(storage->values.isEmpty()) << "nothing left: both keys removed";
  EXPECT_TRUE(shown(u"event-checkin-context-picker"_s));
  EXPECT_FALSE(find<QWidget>(u"event-checkin-scope-search"_s)) << "fewer than 8 posts";
}

TEST_F(EventCheckInScreenTest, ThePickerOrdersNearestFirstAndConfirmsTheDeskFirst) {
  Json sessions = Json::array({screenSession(3, "Finished", "2026-06-10T08:00", "2026-06-10T09:20"),
                               screenSession(4, "Later", "2026-06-10T11:00", "2026-06-10T12:00", true),
                               screenSession(5, "Running", "2026-06-10T09:00", "2026-06-10T10:00")});
  EventCheckInContext context = EventCheckInContext::fromResponse(api::EventCheckInContextResponse::fromJson(
      {{"volunteer", true}, {"desk", true}, {"sessions", sessions}}));
  QList<EventCheckInTarget> confirmed;
  CheckInScopePicker full({.context = context,
                           .now = foundation::DateTime::parse(u"2026-06-10T09:30"_s),
                           .onConfirm = [&](QList<EventCheckInTarget> t) { confirmed = t; }});
  QList<qint64> order;
  for (const EventCheckInTarget& t : full.options()) order.append(t.sessionId.value_or(0));
  EXPECT_EQ(order, (QList<qint64>{0, 5, 4, 3}));
  full.toggle(full.options().value(2));
  full.toggle(EventCheckInTarget::desk());
  // A reader hears each post as a check box by its title, the desk and "Later" ticked.
  full.show();
  QStringList ticks;
  for (const QString& line : testing::toggleReadings(&full)) {
    ASSERT_TRUE(line.endsWith(u"(check box, on)"_s) || line.endsWith(u"(check box, off)"_s))
        << line.toStdString();
    const QString title = line.left(line.lastIndexOf(u" ("_s)).section(u", "_s, 0, 0);
    ticks.append(title + (line.endsWith(u"on)"_s) ? u" ticked"_s : u""_s));
  }
  EXPECT_EQ(ticks,
            (QStringList{u"Registration desk ticked"_s, u"Running"_s, u"Later ticked"_s, u"Finished"_s}));
  full.confirm();
  ASSERT_EQ(confirmed.size(), 2);
  EXPECT_TRUE(confirmed.first().isDesk()) << "the desk first, though ticked last";
  EXPECT_EQ(confirmed.value(1).sessionId, 4);
}

TEST_F(EventCheckInScreenTest, ThePickerFiltersByTitleOnceThereAreEightPosts) {
  Json sessions = Json::array();
  for (int i = 1; i <= 7; ++i)
    sessions.push_back(
        screenSession(i, i == 3 ? "Worship Lab" : "Talk", "2026-06-10T10:00", "2026-06-10T11:00"));
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", sessions}});
  open();
  auto* search = find<HalvorenSearchField>(u"event-checkin-scope-search"_s);
  ASSERT_TRUE(search) << "the desk and 7 sessions";
  search->controller()->setText(u"  WORSHIP "_s);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-scope-session-3"_s));
  EXPECT_FALSE(shown(u"event-checkin-scope-session-1"_s));
  EXPECT_FALSE(shown(u"event-checkin-scope-desk"_s));
  click(u"event-checkin-scope-session-3"_s);
  search->controller()->setText(u"desk"_s);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-scope-desk"_s));
  click(u"event-checkin-scope-confirm"_s);
  EXPECT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Worship Lab"_s) << "the hidden tick still counts";
}

TEST_F(EventCheckInScreenTest, FoundByNameCheckedInAdmittedForFourSecondsThenTheDuplicateStays) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  answer(u"GET /api/v1/events/12/check-in/search"_s, ok(Json::array({{{"participantId", 5},
                                                                      {"displayName", "David Miller"},
                                                                      {"role", "P"},
                                                                      {"paymentStatus", "PAID"}}})));
  answer(u"POST /api/v1/events/12/check-in/manual"_s, ok(screenResult("OK", true)));
  open();
  click(u"event-checkin-manual-open"_s);
  type(u"M"_s);
  EXPECT_EQ(textOf(u"event-checkin-manual-hint"_s), u"Type at least two letters of the surname"_s);
  type(u" Mi"_s);
  clock_.advance(349ms);
  settle();
  EXPECT_EQ(hitsOf(u"GET /api/v1/events/12/check-in/search"_s), 0);
  type(u" Mil "_s);
  clock_.advance(350ms);
  settle();
  EXPECT_EQ(hitsOf(u"GET /api/v1/events/12/check-in/search"_s), 1) << "only the last text is searched";
  click(u"event-checkin-candidate-5"_s);
  EXPECT_EQ(lastBody(u"POST /api/v1/events/12/check-in/manual"_s),
            Json({{"participantId", 5}, {"scope", "EVENT"}}));
  EXPECT_FALSE(shown(u"event-checkin-manual"_s)) << "the panel closes";
  EXPECT_EQ(textOf(u"event-checkin-verdict-name"_s), u"David Miller"_s);
  EXPECT_FALSE(shown(u"event-checkin-verdict-revoke"_s)) << "a clean OK is not undone";
  EXPECT_EQ(textOf(u"event-checkin-verdict-target"_s).isEmpty(), true);
  clock_.advance(3999ms);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-verdict"_s));
  clock_.advance(1ms);
  settle();
  EXPECT_FALSE(shown(u"event-checkin-verdict"_s)) << "gone 4 s after the verdict";

  click(u"event-checkin-manual-open"_s);
  type(u"Mil"_s);
  clock_.advance(350ms);
  settle();
  click(u"event-checkin-candidate-5"_s);
  lifecycle->report(foundation::AppLifecycleState::inactive);
  clock_.advance(10s);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-verdict"_s)) << "in the background the verdict waits";
  lifecycle->report(foundation::AppLifecycleState::resumed);
  clock_.advance(3999ms);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-verdict"_s));
  clock_.advance(1ms);
  settle();
  EXPECT_FALSE(shown(u"event-checkin-verdict"_s)) << "a full 4 s after coming back";

  answer(u"POST /api/v1/events/12/check-in/manual"_s, ok(screenResult("ALREADY_CHECKED_IN", false)));
  click(u"event-checkin-manual-open"_s);
  type(u"Mil"_s);
  clock_.advance(350ms);
  settle();
  click(u"event-checkin-candidate-5"_s);
  clock_.advance(60s);
  settle();
  EXPECT_TRUE(shown(u"event-checkin-verdict-revoke"_s)) << "the duplicate stays and offers an undo";
  click(u"event-checkin-verdict-continue"_s);
  EXPECT_FALSE(shown(u"event-checkin-verdict"_s));
}

// The duplicate's card answered by keyboard, Continue held as a hand holds it: the card goes and the keyboard
// stays on the desk, on a named control of the screen, heard once; never on the card on its way out, nor on
// nothing.
TEST_F(EventCheckInScreenTest, ContinuePressedByKeyboardLeavesTheKeyboardOnTheDesk) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  answer(u"GET /api/v1/events/12/check-in/search"_s, ok(Json::array({{{"participantId", 5},
                                                                      {"displayName", "David Miller"},
                                                                      {"role", "P"},
                                                                      {"paymentStatus", "PAID"}}})));
  answer(u"POST /api/v1/events/12/check-in/manual"_s, ok(screenResult("ALREADY_CHECKED_IN", false)));
  open();
  click(u"event-checkin-manual-open"_s);
  type(u"Mil"_s);
  clock_.advance(350ms);
  settle();
  click(u"event-checkin-candidate-5"_s);
  ASSERT_TRUE(shown(u"event-checkin-verdict-continue"_s));
  ASSERT_NE(focusOn(u"event-checkin-verdict-continue"_s), nullptr);
  const testing::FocusTrail trail;
  holdSpace();
  EXPECT_FALSE(shown(u"event-checkin-verdict"_s));
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused && screen->isAncestorOf(focused) && !isLeaving(focused))
      << "the keyboard is on " << foundation::testing::tabStopKey(focused).toStdString() << "; heard "
      << trail.heard().join(u" | "_s).toStdString();
  EXPECT_EQ(trail.heard().size(), 1) << trail.heard().join(u" | "_s).toStdString();
  EXPECT_TRUE(trail.allNamed()) << trail.heard().join(u" | "_s).toStdString();
}

TEST_F(EventCheckInScreenTest, ARateLimitCountsDownBeforeContinue) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  open();
  container_->read(eventCheckInControllerProvider(12).notifier())->dismiss();
  CheckInFailureCard card(
      u"Slow down"_s, [] {}, 60000ms, sharedClock());
  auto* button = card.findChild<FullWidthButton*>(u"event-checkin-failure-continue"_s);
  ASSERT_TRUE(button);
  struct Step {
    std::chrono::milliseconds after;
    int remaining;
  };
  for (const Step s : {Step{0ms, 60}, Step{1000ms, 59}, Step{58000ms, 1}, Step{1000ms, 0}}) {
    clock_.advance(s.after);
    EXPECT_EQ(card.remaining(), s.remaining) << s.after.count();
  }
  EXPECT_EQ(checkInCountdownStart(500ms), 1);
  EXPECT_EQ(checkInCountdownStart(std::chrono::hours(2)), 999);
  EXPECT_EQ(checkInCountdownStart(0ms), 0);
}

TEST_F(EventCheckInScreenTest, FailureTextsAndPostBannersByCase) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  open();
  const EventsCheckinStrings t = EventsCheckinStrings::of(screen);
  struct FailureCase {
    CheckInFailed failure;
    QString text;
  };
  const FailureCase failures[] = {
      {{.reason = EventsErrorReason::scanRateLimit, .payloadKind = u"miss"_s},
       u"Too many unrecognised codes in a row. Try the manual search instead."_s},
      {{.reason = EventsErrorReason::scanRateLimit, .payloadKind = u"burst"_s},
       u"Too many check-ins in a row. Please slow down a little."_s},
      {{.reason = EventsErrorReason::unknown, .message = u"Server says no"_s}, u"Server says no"_s},
      {{.reason = EventsErrorReason::unknown}, u"Couldn't load events"_s},
      {{.reason = EventsErrorReason::moduleDisabled, .message = u"ignored"_s}, u"Couldn't load events"_s},
      {{.reason = EventsErrorReason::badgeUnknown}, u"This code matches no participant of the event"_s},
      {{.reason = EventsErrorReason::checkInNotFound},
       u"There is no check-in left — it was already removed"_s},
  };
  for (const FailureCase& c : failures) EXPECT_EQ(checkInFailureText(c.failure, t), c.text);
  const EventCheckInTarget untitled{.scope = EventCheckInScope::session, .sessionId = 7};
  EXPECT_EQ(checkInScopeBannerText({EventCheckInTarget::desk(), untitled}, t), u"Posts: 2"_s);
  EXPECT_EQ(checkInScopeBannerText({untitled}, t), u"Check-in"_s);
}

TEST_F(EventCheckInScreenTest, TheSwitchPostOpensThePickerWithNothingTickedAndCancelKeepsThePosts) {
  serveContext(
      {{"volunteer", true},
       {"desk", true},
       {"sessions", Json::array({screenSession(8, "Keynote", "2026-06-10T10:00", "2026-06-10T11:00")})}});
  open();
  click(u"event-checkin-scope-desk"_s);
  click(u"event-checkin-scope-confirm"_s);
  EXPECT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Registration desk"_s);
  click(u"event-checkin-scope-switch"_s);
  ASSERT_TRUE(shown(u"event-checkin-scope-cancel"_s));
  EXPECT_FALSE(find<CheckInScopePicker>(u"event-checkin-context-picker"_s)->ticked().size())
      << "nothing ticked";
  click(u"event-checkin-scope-cancel"_s);
  EXPECT_FALSE(shown(u"event-checkin-scope-cancel"_s));
  EXPECT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Registration desk"_s);
  click(u"event-checkin-scope-switch"_s);
  click(u"event-checkin-scope-session-8"_s);
  click(u"event-checkin-scope-confirm"_s);
  EXPECT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Keynote"_s);
  EXPECT_EQ(storage->values.value(u"events.checkin.targets.12"_s),
            uR"({"version":2,"targets":[{"scope":"SESSION","sessionId":8,"title":"Keynote"}]})"_s);
}

TEST_F(EventCheckInScreenTest, TheSearchAndThePostSwitchStayReachableOverEveryCard) {
  serveContext(
      {{"volunteer", true},
       {"desk", true},
       {"sessions", Json::array({screenSession(8, "Keynote", "2026-06-10T10:00", "2026-06-10T11:00")})}});
  Json ambiguous = screenResult("TARGET_AMBIGUOUS", false);
  ambiguous["targets"] =
      Json::array({{{"scope", "EVENT"}, {"eligible", true}, {"alreadyCheckedIn", false}, {"preferred", true}},
                   {{"scope", "SESSION"},
                    {"sessionId", 8},
                    {"eligible", true},
                    {"alreadyCheckedIn", false},
                    {"preferred", false}}});
  Json notRegistered = screenResult("NOT_REGISTERED", false);
  notRegistered["scope"] = "SESSION";
  notRegistered["sessionId"] = 8;
  struct Case {
    const char* name;
    foundation::FakeReply reply;
    QString card;
    bool revoke = false;
  };
  const Case cases[] = {
      {"admitted", ok(screenResult("OK", true)), u"event-checkin-verdict"_s},
      {"duplicate", ok(screenResult("ALREADY_CHECKED_IN", false)), u"event-checkin-verdict"_s},
      {"unpaid", ok(screenResult("UNPAID", true, "PENDING")), u"event-checkin-verdict"_s},
      {"not registered", ok(notRegistered), u"event-checkin-verdict"_s},
      {"unknown verdict", ok(screenResult("SOMETHING_NEW", true)), u"event-checkin-verdict"_s},
      {"ambiguous", ok(ambiguous), u"event-checkin-target-choice"_s},
      {"failure", refusal(429, "EVENTS.SCAN_RATE_LIMIT"), u"event-checkin-failure"_s},
      {"removed", ok(Json::object()), u"event-checkin-revoked"_s, true},
  };
  for (const QSize size : {QSize(700, 800), QSize(420, 700)}) {
    storage->values.clear();
    open("en", size);
    click(u"event-checkin-scope-desk"_s);
    click(u"event-checkin-scope-confirm"_s);
    auto controller = container_->read(eventCheckInControllerProvider(12).notifier());
    for (const Case& c : cases) {
      if (c.revoke) {
        answer(u"DELETE /api/v1/events/12/participants/5/check-in"_s, c.reply);
        controller->revoke(u"David Miller"_s, 5, EventCheckInScope::event, std::nullopt);
      } else {
        answer(u"POST /api/v1/events/12/check-in/manual"_s, c.reply);
        controller->checkInManually(5, EventCheckInScope::event, std::nullopt);
      }
      settle();
      ASSERT_TRUE(shown(c.card)) << c.name;
      EXPECT_TRUE(reachable(u"event-checkin-scope-switch"_s)) << c.name << " " << size.width();
      ASSERT_TRUE(reachable(u"event-checkin-manual-open"_s)) << c.name << " " << size.width();
      click(u"event-checkin-manual-open"_s);
      EXPECT_TRUE(shown(u"event-checkin-manual-query"_s)) << c.name;
      click(u"event-checkin-manual-close"_s);
      EXPECT_TRUE(shown(c.card)) << c.name << ": the attempt is still there after Cancel";
      controller->dismiss();
      settle();
    }
  }
}

TEST_F(EventCheckInScreenTest, WithSeveralPostsTheSearchAsksWhichPostUnlessASessionIsRunning) {
  serveContext(
      {{"volunteer", true},
       {"desk", true},
       {"sessions", Json::array({screenSession(8, "Keynote", "2026-06-10T09:00", "2026-06-10T10:00"),
                                 screenSession(9, "Lunch", "2026-06-10T11:00", "2026-06-10T12:00")})}});
  answer(u"GET /api/v1/events/12/check-in/search"_s, ok(Json::array({{{"participantId", 5},
                                                                      {"displayName", "David Miller"},
                                                                      {"role", "P"},
                                                                      {"paymentStatus", "PAID"}}})));
  answer(u"POST /api/v1/events/12/check-in/manual"_s, ok(screenResult("OK", true)));
  struct Case {
    const char* name;
    QStringList ticks;
    QString preselected;  // the post searched at once; empty: the search asks first
    QString chosen;       // the pill tapped afterwards
    QString chosenPost;
    Json body;
  };
  const Case cases[] = {
      {"a session running now is taken",
       {u"event-checkin-scope-desk"_s, u"event-checkin-scope-session-8"_s,
        u"event-checkin-scope-session-9"_s},
       u"SESSION/8"_s,
       u"desk"_s,
       u"EVENT"_s,
       {{"participantId", 5}, {"scope", "EVENT"}}},
      {"nothing running: it asks",
       {u"event-checkin-scope-desk"_s, u"event-checkin-scope-session-9"_s},
       QString(),
       u"session-9"_s,
       u"SESSION/9"_s,
       {{"participantId", 5}, {"scope", "SESSION"}, {"sessionId", 9}}},
  };
  for (const Case& c : cases) {
    storage->values.clear();
    open();
    for (const QString& tick : c.ticks) click(tick);
    click(u"event-checkin-scope-confirm"_s);
    server_.reset();
    click(u"event-checkin-manual-open"_s);
    auto* posts = find<HalvorenChoicePills>(u"event-checkin-manual-posts"_s);
    ASSERT_TRUE(posts && posts->isVisibleTo(window_.get())) << c.name;
    type(u"Mil"_s);
    clock_.advance(350ms);
    settle();
    if (c.preselected.isEmpty()) {
      EXPECT_EQ(hitsOf(u"GET /api/v1/events/12/check-in/search"_s), 0) << c.name;
      EXPECT_EQ(textOf(u"event-checkin-manual-hint"_s), u"Choose the post to check people in to"_s) << c.name;
    } else {
      EXPECT_EQ(lastSearchPost(), c.preselected) << c.name;
      EXPECT_TRUE(shown(u"event-checkin-candidate-5"_s)) << c.name;
    }
    click(u"event-checkin-manual-post-"_s + c.chosen);
    EXPECT_TRUE(posts->isSelected(c.chosen)) << c.name;
    EXPECT_EQ(lastSearchPost(), c.chosenPost) << c.name << ": the found are shown for the chosen post";
    click(u"event-checkin-candidate-5"_s);
    EXPECT_EQ(lastBody(u"POST /api/v1/events/12/check-in/manual"_s), c.body) << c.name;
  }
}

TEST_F(EventCheckInScreenTest, ALanguageSwitchRetranslatesTheOpenSearchAndPickerAndKeepsWhatWasTyped) {
  serveContext(
      {{"volunteer", true},
       {"desk", true},
       {"sessions", Json::array({screenSession(8, "Keynote", "2026-06-10T10:00", "2026-06-10T11:00")})}});
  answer(u"GET /api/v1/events/12/check-in/search"_s, ok(Json::array({{{"participantId", 5},
                                                                      {"displayName", "David Miller"},
                                                                      {"role", "P"},
                                                                      {"paymentStatus", "PAID"}}})));
  open();
  click(u"event-checkin-scope-session-8"_s);
  window_->setLocale(QLocale(u"ru"_s));
  settle();
  EXPECT_EQ(find<FullWidthButton>(u"event-checkin-scope-confirm"_s)->label(), u"Сканировать"_s);
  EXPECT_EQ(find<CheckInScopePicker>(u"event-checkin-context-picker"_s)->ticked().size(), 1)
      << "the tick survives the language switch";
  window_->setLocale(QLocale(u"en"_s));
  settle();
  click(u"event-checkin-scope-session-8"_s);
  click(u"event-checkin-scope-desk"_s);
  click(u"event-checkin-scope-confirm"_s);
  ASSERT_EQ(textOf(u"event-checkin-scope-banner"_s), u"Registration desk"_s);

  click(u"event-checkin-scope-switch"_s);
  click(u"event-checkin-scope-session-8"_s);
  window_->setLocale(QLocale(u"ru"_s));
  settle();
  EXPECT_EQ(find<KitTextButton>(u"event-checkin-scope-cancel"_s)->text(), u"Отмена"_s);
  EXPECT_EQ(find<FullWidthButton>(u"event-checkin-scope-confirm"_s)->label(), u"Сканировать"_s);
  EXPECT_EQ(find<CheckInScopePicker>(u"event-checkin-context-picker"_s)->ticked().size(), 1);
  click(u"event-checkin-scope-cancel"_s);

  window_->setLocale(QLocale(u"en"_s));
  settle();
  click(u"event-checkin-manual-open"_s);
  type(u"M"_s);
  window_->setLocale(QLocale(u"ru"_s));
  settle();
  EXPECT_EQ(find<KitTextButton>(u"event-checkin-manual-close"_s)->text(), u"Отмена"_s);
  EXPECT_EQ(textOf(u"event-checkin-manual-hint"_s), u"Введите хотя бы две буквы фамилии"_s);
  type(u"Mil"_s);
  clock_.advance(350ms);
  settle();
  ASSERT_TRUE(shown(u"event-checkin-candidate-5"_s));
  window_->setLocale(QLocale(u"en"_s));
  settle();
  EXPECT_EQ(find<HalvorenSearchField>(u"event-checkin-manual-query"_s)->controller()->text(), u"Mil"_s);
  EXPECT_TRUE(shown(u"event-checkin-candidate-5"_s)) << "the participants found stay";
  EXPECT_EQ(find<KitTextButton>(u"event-checkin-manual-close"_s)->text(), u"Cancel"_s);
}

EventCheckInResult viewResult(const char* verdict, const char* payment, bool recorded = true) {
  return EventCheckInResult::fromResponse(
      api::EventCheckInResultResponse::fromJson(screenResult(verdict, recorded, payment)));
}

TEST_F(EventCheckInScreenTest, TheVerdictCardsBannersAndButtons) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  open();
  struct Case {
    const char* name;
    EventCheckInResult result;
    bool withRegister;
    QStringList banners;  // titles in order
  };
  EventCheckInResult unknown = viewResult("SOMETHING_NEW", "PAID");
  EventCheckInResult over = viewResult("OK", "PAID");
  over.overCapacity = true;
  const Case cases[] = {
      {"unpaid and pending: one payment banner",
       viewResult("UNPAID", "PENDING"),
       false,
       {u"Payment pending"_s}},
      {"ok and pending: two",
       viewResult("OK", "PENDING"),
       false,
       {u"Let them through"_s, u"Payment pending"_s}},
      {"unknown verdict", unknown, false, {u"Unrecognised response"_s}},
      {"over capacity", over, false, {u"Let them through"_s, u"Over capacity"_s}},
      {"not registered",
       viewResult("NOT_REGISTERED", "PAID", false),
       true,
       {u"Not registered for this session"_s}},
  };
  for (const Case& c : cases) {
    CheckInVerdictCardArgs args{
        .result = c.result, .details = {.title = u"Registration desk"_s}, .onContinue = [] {}};
    if (c.withRegister) args.onRegister = [] {};
    args.onRevoke = [] {};
    CheckInVerdictCard card(args, window_.get());
    QStringList titles;
    for (auto* label : card.findChildren<KitLabel*>(u"check-in-banner-title"_s)) titles.append(label->text());
    EXPECT_EQ(titles, c.banners) << c.name;
    QStringList buttons;
    for (auto* b : card.findChildren<FullWidthButton*>()) buttons.append(b->objectName());
    const QStringList expected =
        c.withRegister ? QStringList{u"event-checkin-verdict-register"_s, u"event-checkin-verdict-continue"_s,
                                     u"event-checkin-verdict-revoke"_s}
                       : QStringList{u"event-checkin-verdict-continue"_s, u"event-checkin-verdict-revoke"_s};
    EXPECT_EQ(buttons, expected) << c.name;
  }
  EventCheckInResult nameless = viewResult("ALREADY_CHECKED_IN", "WAIVED", false);
  nameless.displayName.reset();
  nameless.checkedAt.reset();
  CheckInVerdictCard card({.result = nameless, .details = {}, .onContinue = [] {}}, window_.get());
  EXPECT_EQ(card.findChild<KitLabel*>(u"event-checkin-verdict-name"_s)->text(), u"No name"_s);
  EXPECT_EQ(card.findChild<KitLabel*>(u"check-in-banner-subtitle"_s)->text(), u"Checked in at "_s);
  EXPECT_FALSE(card.findChild<QWidget*>(u"event-checkin-verdict-target"_s))
      << "an empty target line is left out";
}

TEST_F(EventCheckInScreenTest, TheChoiceCardOpensOnThePreferredPostAndSkipsClosedOnes) {
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  open();
  Json result = screenResult("TARGET_AMBIGUOUS", false);
  result["targets"] =
      Json::array({{{"scope", "EVENT"}, {"eligible", true}, {"alreadyCheckedIn", false}, {"preferred", true}},
                   {{"scope", "SESSION"},
                    {"sessionId", 4},
                    {"title", "Seminar"},
                    {"eligible", true},
                    {"alreadyCheckedIn", false},
                    {"preferred", false}},
                   {{"scope", "SESSION"},
                    {"sessionId", 5},
                    {"title", "Closed"},
                    {"eligible", true},
                    {"alreadyCheckedIn", true},
                    {"preferred", false}}});
  std::optional<EventCheckInTargetChoice> confirmed;
  CheckInTargetChoiceCard card(
      {.result = EventCheckInResult::fromResponse(api::EventCheckInResultResponse::fromJson(result)),
       .deskLabel = u"Registration desk"_s,
       .onConfirm = [&](const EventCheckInTargetChoice& c) { confirmed = c; },
       .onSkip = [] {}},
      window_.get());
  ASSERT_TRUE(card.selected());
  EXPECT_EQ(card.selected()->scope, EventCheckInScope::event);
  card.findChild<TapTarget*>(u"event-checkin-target-session-5"_s)->tap();
  EXPECT_EQ(card.selected()->scope, EventCheckInScope::event) << "a checked-in post cannot be chosen";
  card.findChild<TapTarget*>(u"event-checkin-target-session-4"_s)->tap();
  // A reader hears the posts as one choice, the seminar now the chosen one.
  card.show();
  QStringList chosen;
  const QStringList read = testing::toggleReadings(&card);
  for (const QString& line : read)
    if (line.endsWith(u"(radio button, on)"_s))
      chosen.append(line.left(line.lastIndexOf(u" ("_s)).section(u", "_s, 0, 0));
  EXPECT_EQ(read.size(), 3) << read.join(u" | "_s).toStdString();
  EXPECT_EQ(chosen, QStringList{u"Seminar"_s}) << read.join(u" | "_s).toStdString();
  card.findChild<FullWidthButton*>(u"event-checkin-target-confirm"_s)->tap();
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->sessionId, 4);
}

TEST_F(EventCheckInScreenTest, VerdictPicturesInBothThemesAndLanguagesAreNotClipped) {
  const QString folder = qEnvironmentVariable("HALVOREN_CHECKIN_SHOTS");
  // The bundled faces, as the client loads them at start: the measured heights are those of Inter.
  ASSERT_TRUE(loadAppFonts());
  if (!folder.isEmpty()) QDir().mkpath(folder);
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  for (const char* language : {"en", "ru"}) {
    for (const bool dark : {false, true}) {
      setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
      open(language);
      EventCheckInResult unpaid = viewResult("UNPAID", "PENDING");
      EventCheckInResult over = viewResult("OK", "PENDING");
      over.overCapacity = true;
      over.attendanceMarked = true;
      const std::pair<const char*, EventCheckInResult> shots[] = {
          {"ok", viewResult("OK", "PAID")},
          {"duplicate", viewResult("ALREADY_CHECKED_IN", "NOT_REQUIRED", false)},
          {"unpaid", unpaid},
          {"not-registered", viewResult("NOT_REGISTERED", "PAID", false)},
          {"over-capacity", over},
      };
      EventCheckInContext postsOffered{.volunteer = true, .desk = true};
      for (const Json& session :
           {screenSession(8, "Opening: a living hope", "2026-06-10T09:00", "2026-06-10T10:00"),
            screenSession(9, "Prayer in everyday life", "2026-06-10T13:30", "2026-06-10T15:00", true)})
        postsOffered.sessions.append(
            EventCheckInSessionInfo::fromResponse(api::EventCheckInSessionRef::fromJson(session)));
      CheckInScopePicker picker({.context = postsOffered, .now = clock_.now()}, window_.get());
      picker.toggle(EventCheckInTarget::desk());
      picker.resize(700, 800);
      picker.show();
      settle();
      for (auto* label : picker.findChildren<KitLabel*>()) {
        if (!label->isVisible() || label->width() <= 0) continue;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
      }
      if (!folder.isEmpty())
        picker.grab().save(folder + u"/picker-%1-%2.png"_s.arg(QString::fromLatin1(language),
                                                               dark ? u"dark"_s : u"light"_s));
      for (const auto& [name, result] : shots) {
        for (const int width : {420, 700}) {
          CheckInVerdictCardArgs args{.result = result,
                                      .details = {.title = u"Registration desk"_s,
                                                  .eventTitle = u"Summer Conference"_s,
                                                  .place = u"Grace Church"_s},
                                      .onContinue = [] {}};
          if (result.isNotRegistered()) args.onRegister = [] {};
          if (CheckInDesk::canRevoke(result)) args.onRevoke = [] {};
          CheckInVerdictCard card(args, window_.get());
          card.setFixedWidth(width);
          const int height =
              card.heightForWidth(width) > 0 ? card.heightForWidth(width) : card.sizeHint().height();
          card.resize(width, height);
          card.show();
          settle();
          for (auto* label : card.findChildren<KitLabel*>()) {
            if (!label->isVisible() || label->width() <= 0) continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << name << " " << language << (dark ? " dark " : " light ") << width << ": "
                << label->text().toStdString();
          }
          if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            card.grab().save(folder + u"/verdict-%1-%2-%3-%4.png"_s
                                          .arg(QString::fromLatin1(name), QString::fromLatin1(language),
                                               dark ? u"dark"_s : u"light"_s)
                                          .arg(width));
          }
        }
      }
    }
  }
  setApplicationTheme(HalvorenTheme::light());
}

TEST_F(EventCheckInScreenTest, TheDeskWithAVerdictFitsTheWindowInBothThemesAndLanguages) {
  const QString folder = qEnvironmentVariable("HALVOREN_CHECKIN_SHOTS");
  ASSERT_TRUE(loadAppFonts());
  serveContext({{"volunteer", true}, {"desk", true}, {"sessions", Json::array()}});
  answer(u"POST /api/v1/events/12/check-in/manual"_s, ok(screenResult("UNPAID", true, "PENDING")));
  for (const char* language : {"en", "ru"}) {
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
        setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
        open(language, size);
        container_->read(eventCheckInControllerProvider(12).notifier())
            ->checkInManually(5, EventCheckInScope::event, std::nullopt);
        settle();
        auto* card = find<QWidget>(u"event-checkin-verdict"_s);
        ASSERT_TRUE(card) << language;
        const QRect inScreen(card->mapTo(screen, QPoint(0, 0)), card->size());
        EXPECT_TRUE(screen->rect().contains(inScreen)) << language << " " << size.width();
        EXPECT_GE(card->height(), card->sizeHint().height()) << "the card is not squeezed";
        if (!folder.isEmpty()) {
          QDir().mkpath(folder);
          screen->grab().save(folder + u"/desk-%1-%2-%3.png"_s
                                           .arg(QString::fromLatin1(language), dark ? u"dark"_s : u"light"_s)
                                           .arg(size.width()));
        }
      }
    }
  }
  setApplicationTheme(HalvorenTheme::light());
}

}  // namespace
}  // namespace halvoren
