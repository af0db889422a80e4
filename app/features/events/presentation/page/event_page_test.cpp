// The event page over a scripted server: the day tabs and their keys, moving between days by a tab and by a
// drag (distance and velocity as values), the edges of the programme, the failure texts and the toolbar's
// "Home" during a key event.

#include "app/features/events/presentation/page/event_page_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/application/key_event/key_event_overrides.h"
#include "app/features/events/presentation/day_view/schedule_day_view.h"
#include "app/features/events/presentation/page/day_swipe_area.h"
#include "app/features/events/presentation/page/day_switch_transition.h"
#include "app/features/events/presentation/page/event_day_tabs.h"
#include "app/features/events/presentation/page/event_page_toolbar.h"
#include "app/features/events/presentation/page/events_screen_testing.h"
#include "app/features/home/domain/module_availability.h"

#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/focus_trail_testing.h"

#include "foundation/testing/tab_walk.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::tabWalk;
using testing::eventJson;
using testing::EventSpec;
using testing::myScheduleJson;
using testing::scheduleJson;
using testing::sessionJson;

class EventPageTest : public testing::EventsScreenFixture {
 protected:
  // A three-day conference with a session on each day; the member is signed up for nothing.
  EventPageScreen* openConference(const char* now = "2026-06-10T08:00:00",
                                  std::vector<foundation::Override> extra = {}) {
    setNow(now);
    const foundation::Json event = eventJson({.id = 4, .startsOn = "2026-06-10", .endsOn = "2026-06-12"});
    serveSchedule(
        4,
        scheduleJson(event, {sessionJson({.id = 41, .from = "2026-06-10T10:00", .to = "2026-06-10T11:00"}),
                             sessionJson({.id = 42, .from = "2026-06-11T10:00", .to = "2026-06-11T11:00"}),
                             sessionJson({.id = 43, .from = "2026-06-12T10:00", .to = "2026-06-12T11:00"})}));
    serveMySchedule(4, myScheduleJson(event));
    extra.push_back(routerOverride({"/events/:eventId", "/home", "/events/:eventId/sessions/:sessionId"}));
    startEvents(QSize(420, 1000), std::move(extra));
    return place(new EventPageScreen(*container_, {.eventId = 4}));
  }
  // The same conference, marked as the workspace's key event and running today.
  EventPageScreen* openKeyConference() {
    setNow("2026-06-10T08:00:00");
    serveEvents({{.id = 4, .startsOn = "2026-06-10", .endsOn = "2026-06-12", .key = true}});
    std::vector<foundation::Override> extra = eventsKeyEventOverrides();
    extra.push_back(
        isWireModulePresentProvider.overrideWith([](foundation::Ref&, const QString&) { return true; }));
    return openConference("2026-06-10T08:00:00", std::move(extra));
  }
  static int shownDayOf(EventPageScreen* page) { return page->shownDay() ? page->shownDay()->date.day() : 0; }
};

TEST_F(EventPageTest, ATabPerDayTodayFirstAndATapMovesTheDay) {
  EventPageScreen* page = openConference();
  EXPECT_EQ(shownDayOf(page), 10);
  for (const char* key : {"event-day-tab-2026-06-10", "event-day-tab-2026-06-11", "event-day-tab-2026-06-12"})
    EXPECT_TRUE(shown(QString::fromLatin1(key))) << key;
  EXPECT_TRUE(find<TapTarget>(u"event-day-tab-2026-06-10"_s)->accessibleName().startsWith(u"Today, "_s));
  EXPECT_FALSE(find<TapTarget>(u"event-day-tab-2026-06-11"_s)->accessibleName().startsWith(u"Today"_s));
  page->toggleExpanded(41);
  click(u"event-day-tab-2026-06-12"_s);
  EXPECT_EQ(shownDayOf(page), 12);
  EXPECT_TRUE(page->expandedSlots().isEmpty()) << "a new day folds the choice slots";
  ASSERT_NE(page->dayView(foundation::DateTime::local(2026, 6, 12)), nullptr);
  EXPECT_TRUE(page->dayView(foundation::DateTime::local(2026, 6, 12))->isVisible());
}

// A day's tab chosen by keyboard builds the tabs again (the chosen one changes): the keyboard stays on the
// new tab of that day, which a reader hears once, chosen, and no tab on its way out.
TEST_F(EventPageTest, ADayChosenByKeyboardKeepsTheKeyboardOnItsTab) {
  EventPageScreen* page = openConference();
  QApplication::setActiveWindow(window_.get());
  const QString key = u"event-day-tab-2026-06-12"_s;
  QWidget* tab = find(key);
  ASSERT_NE(tab, nullptr);
  tab->setFocus(Qt::TabFocusReason);
  const testing::FocusTrail trail;
  QTest::keyClick(tab, Qt::Key_Space);
  settle();
  EXPECT_EQ(shownDayOf(page), 12);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(foundation::testing::tabStopKey(focused), key);
  EXPECT_EQ(focused, find(key)) << "the tab shown now, not the one on its way out";
  EXPECT_TRUE(trail.allNamed() && trail.heard().size() <= 1)
      << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
}

TEST_F(EventPageTest, ADragStepsToTheNeighbouringDayButNotPastTheEnds) {
  EventPageScreen* page = openConference();
  DaySwipeArea* swipe = page->swipeArea();
  struct Step {
    double dx;
    double velocity;
    int dayAfter;
  } steps[] = {
      {-60, 0, 11},                                   // 60 px left, slowly: the next day
      {-40, 100, 11},                                 // too short and too slow: nothing
      {12, 300, 10},                                  // a short flick to the right: the previous day
      {70, 0, 10},                                    // the first day has none before it
      {-60, 0, 11},   {-10, -400, 12}, {-80, 0, 12},  // nor the last one after it
  };
  for (const Step& s : steps) {
    swipe->beginDrag();
    swipe->addDrag(s.dx);
    swipe->endDrag(s.velocity);
    settle();
    EXPECT_EQ(shownDayOf(page), s.dayAfter) << s.dx << " px at " << s.velocity;
  }
}

TEST_F(EventPageTest, APointerDraggedSixtyPixelsLeftOverTheProgrammeShowsTheNextDay) {
  EventPageScreen* page = openConference();
  DaySwipeArea* swipe = page->swipeArea();
  QWidget* target = swipe->content();
  ASSERT_NE(target, nullptr);
  const QPoint start = target->rect().center();
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, start);
  for (int i = 1; i <= 6; ++i) {
    clock_.advance(std::chrono::milliseconds(100));
    QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(10 * i, 0)),
                     QPointF(target->mapToGlobal(start - QPoint(10 * i, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  clock_.advance(std::chrono::milliseconds(300));
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, start - QPoint(60, 0));
  settle();
  EXPECT_EQ(shownDayOf(page), 11);
}

TEST_F(EventPageTest, OneDayShowsNoTabsButItsProgramme) {
  setNow("2026-06-10T08:00:00");
  const foundation::Json oneDay = eventJson({.id = 5, .startsOn = "2026-06-10"});
  serveSchedule(5, scheduleJson(oneDay, {sessionJson({.id = 51})}));
  serveMySchedule(5, myScheduleJson(oneDay));
  startEvents();
  place(new EventPageScreen(*container_, {.eventId = 5}));
  EXPECT_FALSE(shown(u"event-day-tab-2026-06-10"_s));
  EXPECT_FALSE(shown(u"event-schedule-no-days-stub"_s));
  EXPECT_TRUE(shown(u"event-schedule-day-swipe"_s));
}

// The page is read as the event it shows, by its title, once the programme came: also when it came while the
// page was being built, before it was placed (as the router builds it), never read as a window then.
TEST_F(EventPageTest, ThePageIsReadAsTheEventItShows) {
  setNow("2026-06-10T08:00:00");
  const foundation::Json oneDay = eventJson({.id = 5, .title = "Harvest supper", .startsOn = "2026-06-10"});
  serveSchedule(5, scheduleJson(oneDay, {sessionJson({.id = 51})}));
  serveMySchedule(5, myScheduleJson(oneDay));
  startEvents();
  auto* page = new EventPageScreen(*container_, {.eventId = 5});
  settle();
  ASSERT_EQ(page->accessibleName(), u"Harvest supper"_s) << "loaded before it was placed";
  place(page);
  settle();
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(page);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::Pane);
  EXPECT_EQ(read->text(QAccessible::Name), u"Harvest supper"_s);
  EXPECT_FALSE(screenTitlePending(page));
  EXPECT_EQ(testing::badlyReadControls(page), QStringList());
}

TEST_F(EventPageTest, AFailedScheduleSaysWhyAndRetriesTheScheduleOnly) {
  setNow("2026-06-10T08:00:00");
  answer(u"GET /api/v1/events/6/schedule"_s, refusal(404, "EVENTS.NOT_FOUND"));
  answer(u"GET /api/v1/events/7/schedule"_s, refusal(500, "INTERNAL"));
  startEvents();
  place(new EventPageScreen(*container_, {.eventId = 6}));
  EXPECT_EQ(find<KitLabel>(u"event-page-error"_s)->text(), u"Event not found or not yet published"_s);
  const int before = hitsOf(u"GET /api/v1/events/6/schedule"_s);
  click(u"event-page-error-retry"_s);
  EXPECT_EQ(hitsOf(u"GET /api/v1/events/6/schedule"_s), before + 1);
  stop();
  startEvents();
  place(new EventPageScreen(*container_, {.eventId = 7}));
  EXPECT_EQ(find<KitLabel>(u"event-page-error"_s)->text(), u"Couldn't load events"_s);
  EXPECT_TRUE(shown(u"event-page-error-retry"_s));
}

TEST_F(EventPageTest, ALinkToASessionOpensOnItsDay) {
  setNow("2026-06-10T08:00:00");
  const foundation::Json event = eventJson({.id = 4, .startsOn = "2026-06-10", .endsOn = "2026-06-12"});
  serveSchedule(
      4,
      scheduleJson(event, {sessionJson({.id = 41}),
                           sessionJson({.id = 43, .from = "2026-06-12T10:00", .to = "2026-06-12T11:00"})}));
  startEvents();
  EventPageScreen* page = place(new EventPageScreen(*container_, {.eventId = 4, .sessionId = 43}));
  EXPECT_EQ(shownDayOf(page), 12);
}

TEST_F(EventPageTest, HomeShowsOnlyOnTheKeyEventsPageAndStopsTheRedirect) {
  EventPageScreen* page = openKeyConference();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(container_->read(activeKeyEventIdProvider), std::optional<qint64>(4));
  ASSERT_TRUE(shown(u"event-page-go-home"_s));
  click(u"event-page-go-home"_s);
  EXPECT_EQ(topLocation(), u"/home"_s);
  EXPECT_EQ(container_->read(keyEventWentHomeIdsProvider), QSet<qint64>{4});
  // The page of another event has no way home.
  auto* other = new EventPageToolbar(*container_, 5);
  place(other);
  EXPECT_FALSE(other->showsGoHome());
  EXPECT_FALSE(other->showsCheckIn());
}

// Opened as home while the key event runs, the page's Back with nothing under it leaves for home as its Home
// button does: going to "/home" alone led straight back to the page, so Back seemed to do nothing.
TEST_F(EventPageTest, BackFromTheKeyEventsPageAsHomeGoesHome) {
  EventPageScreen* page = openKeyConference();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(container_->read(activeKeyEventIdProvider), std::optional<qint64>(4));
  container_->read(appRouterProvider)->go(AppRoutes::eventPagePath(4));
  settle();
  click(u"top-bar-back"_s);
  EXPECT_EQ(topLocation(), u"/home"_s);
  EXPECT_EQ(container_->read(keyEventWentHomeIdsProvider), QSet<qint64>{4})
      << "home would lead straight back to the page";
}

TEST_F(EventPageTest, TheBannerIsTheOriginalPictureDecodedAtTheScreenWidthInA16By9Frame) {
  setNow("2026-06-10T08:00:00");
  foundation::Json event = eventJson({.id = 4});
  event["bannerKey"] = "events/4/9/banner.jpg";
  serveSchedule(4, scheduleJson(event, {}));
  serveMySchedule(4, myScheduleJson(event));
  startEvents(QSize(420, 1000), {routerOverride({"/events/:eventId", "/home"})});
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(window_.get(), images);
  place(new EventPageScreen(*container_, {.eventId = 4}));
  const qsizetype at =
      images->requested.indexOf(u"https://api.test/api/v1/media/event/4:9:banner.jpg/original"_s);
  ASSERT_GE(at, 0) << images->requested.join(u' ').toStdString();
  EXPECT_EQ(images->cacheKeys.value(at), u"event:4:9:banner.jpg:original"_s);
  const QScreen* screen = window_->screen();
  EXPECT_EQ(images->caps.value(at), int(std::ceil(screen->geometry().width() * screen->devicePixelRatio())));
  QWidget* banner = find(u"event-page-banner"_s);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->width(), 420 - 32);
  EXPECT_EQ(banner->height(), qRound((420 - 32) * 9 / 16.0)) << "a 16:9 frame across the page";
  images->fail(images->requested.value(at));
  settle();
  EXPECT_TRUE(banner->isVisible()) << "a failed load leaves the empty frame";
}

TEST(DaySwitchFrameTest, TheOutgoingDayLeavesEasingInWhileTheIncomingOneArrivesEasingOut) {
  struct Case {
    double elapsed;
    int direction;
    DaySwitchFrame expected;
  } cases[] = {
      {0.0, 1, {.outgoingX = 0, .outgoingOpacity = 1, .incomingX = 400, .incomingOpacity = 0}},
      {0.5, 1, {.outgoingX = -350, .outgoingOpacity = 0.125, .incomingX = 50, .incomingOpacity = 0.875}},
      {1.0, 1, {.outgoingX = -400, .outgoingOpacity = 0, .incomingX = 0, .incomingOpacity = 1}},
      {0.5, -1, {.outgoingX = 350, .outgoingOpacity = 0.125, .incomingX = -50, .incomingOpacity = 0.875}},
      {1.5, -1, {.outgoingX = 400, .outgoingOpacity = 0, .incomingX = 0, .incomingOpacity = 1}},
  };
  for (const Case& c : cases) {
    const DaySwitchFrame f = daySwitchFrame(c.elapsed, c.direction, 400);
    EXPECT_NEAR(f.outgoingX, c.expected.outgoingX, 1e-9) << c.elapsed << " " << c.direction;
    EXPECT_NEAR(f.outgoingOpacity, c.expected.outgoingOpacity, 1e-9) << c.elapsed;
    EXPECT_NEAR(f.incomingX, c.expected.incomingX, 1e-9) << c.elapsed << " " << c.direction;
    EXPECT_NEAR(f.incomingOpacity, c.expected.incomingOpacity, 1e-9) << c.elapsed;
  }
}

TEST_F(EventPageTest, ALaterDaySlidesInFromTheRightAnEarlierOneFromTheLeftFor280Ms) {
  EventPageScreen* page = openConference();
  setWidgetClock(window_.get(), &clock_);
  const auto transition = [this] { return find<DaySwitchTransition>(u"event-schedule-day-switch"_s); };
  EXPECT_EQ(transition(), nullptr) << "the first day shown just appears";

  click(u"event-day-tab-2026-06-12"_s);
  ASSERT_NE(transition(), nullptr);
  EXPECT_TRUE(transition()->isVisible());
  EXPECT_TRUE(page->dayView(foundation::DateTime::local(2026, 6, 12))->isVisible())
      << "the new day is in place under the picture";
  clock_.advance(std::chrono::milliseconds(140));
  settle();
  ASSERT_NE(transition(), nullptr);
  EXPECT_GT(transition()->frame().incomingX, 0);
  EXPECT_LT(transition()->frame().outgoingX, 0);
  clock_.advance(std::chrono::milliseconds(140));
  settle();
  EXPECT_FALSE(shown(u"event-schedule-day-switch"_s));

  click(u"event-day-tab-2026-06-11"_s);
  clock_.advance(std::chrono::milliseconds(100));
  settle();
  ASSERT_NE(transition(), nullptr);
  EXPECT_LT(transition()->frame().incomingX, 0) << "an earlier day comes from the left";
  EXPECT_EQ(shownDayOf(page), 11);
}

TEST_F(EventPageTest, TheTabsGlideToCentreTheChosenDayIn250Ms) {
  setNow("2026-06-10T08:00:00");
  const foundation::Json event = eventJson({.id = 8, .startsOn = "2026-06-10", .endsOn = "2026-06-16"});
  std::vector<foundation::Json> sessions;
  for (int day = 10; day <= 16; ++day) {
    const std::string from = "2026-06-" + std::to_string(day) + "T10:00";
    const std::string to = "2026-06-" + std::to_string(day) + "T11:00";
    sessions.push_back(sessionJson({.id = 80 + day, .from = from.c_str(), .to = to.c_str()}));
  }
  serveSchedule(8, scheduleJson(event, std::move(sessions)));
  serveMySchedule(8, myScheduleJson(event));
  startEvents(QSize(320, 900));
  setWidgetClock(window_.get(), &clock_);
  place(new EventPageScreen(*container_, {.eventId = 8}));
  QScrollBar* bar = find<EventDayTabs>(u"event-day-tabs"_s)->strip()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "seven days do not fit 320 px";
  EXPECT_EQ(bar->value(), 0);

  click(u"event-day-tab-2026-06-16"_s);
  const int start = bar->value();
  clock_.advance(std::chrono::milliseconds(60));
  settle();
  const int early = bar->value();
  clock_.advance(std::chrono::milliseconds(200));
  settle();
  EXPECT_EQ(bar->value(), bar->maximum()) << "the last pill is as central as the strip allows";
  EXPECT_LT(start, early);
  EXPECT_LT(early, bar->maximum()) << "the strip glides, it does not jump";
}

// Tab walks the day pills, each read by its day; the strip that scrolls them is no nameless stop before them.
TEST_F(EventPageTest, TabWalksTheDayPillsNotTheirStrip) {
  setNow("2026-06-10T08:00:00");
  const foundation::Json event = eventJson({.id = 9, .startsOn = "2026-06-10", .endsOn = "2026-06-12"});
  std::vector<foundation::Json> sessions;
  for (int day = 10; day <= 12; ++day) {
    const std::string from = "2026-06-" + std::to_string(day) + "T10:00";
    const std::string to = "2026-06-" + std::to_string(day) + "T11:00";
    sessions.push_back(sessionJson({.id = 90 + day, .from = from.c_str(), .to = to.c_str()}));
  }
  serveSchedule(9, scheduleJson(event, std::move(sessions)));
  serveMySchedule(9, myScheduleJson(event));
  startEvents(QSize(390, 900));
  place(new EventPageScreen(*container_, {.eventId = 9}));
  settle();
  QScrollArea* strip = find<EventDayTabs>(u"event-day-tabs"_s)->strip();
  const QList<QWidget*> stops = tabStopsIn(find<EventDayTabs>(u"event-day-tabs"_s));
  EXPECT_FALSE(stops.contains(strip)) << "the strip is a stop of its own";
  ASSERT_EQ(stops.size(), 3);
  for (QWidget* pill : stops) EXPECT_EQ(testing::badlyReadControl(pill), QString());
}

// A key event's day walked by keyboard as a blind member walks it, with a control of the window made after
// the page (the toast area, a pane): the day's summary and every programme card, the one under way, those
// after "now" and those over, are Tab stops in the page's order, both ways; when "now" passes a session and
// the day is built again, Tab walks it as before.
TEST_F(EventPageTest, TabWalksTheSummaryAndEveryProgrammeCardInOrderBeforeAndAfterTheDayChanges) {
  setNow("2026-06-10T14:00:00");
  const foundation::Json event = eventJson({.id = 5, .title = "Summer Conference", .startsOn = "2026-06-10"});
  serveSchedule(
      5,
      scheduleJson(
          event,
          {sessionJson({.id = 51, .from = "2026-06-10T09:00", .to = "2026-06-10T10:00"}),
           sessionJson({.id = 52, .from = "2026-06-10T13:30", .to = "2026-06-10T15:00"}),
           sessionJson(
               {.id = 53, .from = "2026-06-10T16:00", .to = "2026-06-10T17:30", .title = "Evening worship"}),
           sessionJson(
               {.id = 54, .from = "2026-06-10T18:00", .to = "2026-06-10T19:00", .registration = true}),
           sessionJson(
               {.id = 55, .from = "2026-06-10T18:00", .to = "2026-06-10T19:00", .registration = true})}));
  serveMySchedule(5, myScheduleJson(event));
  startEvents(QSize(420, 2400));
  place(new EventPageScreen(*container_, {.eventId = 5}));
  auto* later = new QPushButton(u"Later"_s, window_.get());
  later->setObjectName(u"made-after-the-page"_s);
  later->move(0, 2300);
  later->show();
  QApplication::setActiveWindow(window_.get());
  settle();

  const QStringList walked = tabWalk(later);
  for (const QString& card :
       {u"event-schedule-day-summary"_s, u"event-session-row-51"_s, u"event-session-row-52"_s,
        u"event-session-row-53"_s, u"event-seminar-card-54"_s, u"event-seminar-card-55"_s}) {
    EXPECT_TRUE(walked.contains(card))
        << card.toStdString() << " is no Tab stop in " << walked.join(u", "_s).toStdString();
  }
  const auto at = [&walked](const char* key) { return walked.indexOf(QString::fromLatin1(key)); };
  EXPECT_LT(at("event-schedule-day-summary"), at("event-session-row-51"));
  EXPECT_LT(at("event-session-row-52"), at("event-session-row-53")) << "after the one under way, the next";
  QStringList back = tabWalk(later, false);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";

  clock_.advance(std::chrono::minutes(65));  // 15:05: the session under way is over
  settle();
  EXPECT_EQ(tabWalk(later), walked) << "the day built again is walked as before";
  back = tabWalk(later, false);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walked);
}

}  // namespace
}  // namespace halvoren
