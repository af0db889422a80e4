// The calendar's two-pane layout: the week's agenda beside the grid until an occurrence is picked, the event
// page then, a fresh pane for each pick, back and the event page's close returning to the agenda, collapse
// reported to the shell; the keyboard kept on a tile as its list is built again, and given back to the agenda's
// tile after Back from the event it opened; and the pane table's order with what each pattern is built from.
#include "app/features/calendar/presentation/module/calendar_master_detail_pane.h"

#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/presentation/filter/calendar_screen_testing.h"
#include "app/features/calendar/presentation/module/agenda_event_tile.h"
#include "app/features/calendar/presentation/module/calendar_agenda_pane.h"
#include "app/features/calendar/presentation/module/calendar_module_screen.h"
#include "app/features/calendar/presentation/module/calendar_pane_routes.h"
#include "app/features/calendar/presentation/module/calendar_view_controller.h"

#include "foundation/async/spawn.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::FocusTrail;
using testing::OccurrenceSpec;

class CalendarPaneTest : public testing::CalendarScreenFixture {
 protected:
  CalendarMasterDetailPane* open(QSize size, bool canCreate = true) {
    serveCalendars({{.id = 1, .name = "Worship", .canCreate = canCreate}});
    serveOccurrences(
        {{.id = "a", .calendarId = 1, .eventId = 7, .title = "Service", .start = "2026-01-01T10:00:00"},
         {.id = "b", .calendarId = 1, .eventId = 8, .title = "Choir", .start = "2026-01-03T18:00:00"},
         {.id = "late", .calendarId = 1, .eventId = 9, .title = "Late", .start = "2026-01-09T18:00:00"}});
    // The events a test opens beside the agenda; not every test opens them.
    serve(u"GET /api/v1/calendar-events/7"_s, refusal(404, "CALENDAR.NOT_FOUND"));
    serve(u"GET /api/v1/calendar-events/8"_s, refusal(404, "CALENDAR.NOT_FOUND"));
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride({"/calendar", "/calendar/events/:eventId", "/calendar/events/create"}));
    startCalendar({}, size, std::move(extra));
    auto* pane = place(new CalendarMasterDetailPane(*container_));
    pane->applyInputs({.active = true});
    pane->setOnCollapsedChanged([this](bool collapsed) { reported_.append(collapsed); });
    settle();
    return pane;
  }
  QList<bool> reported_;
};

TEST_F(CalendarPaneTest, ANarrowWindowShowsTheModuleAloneAndAWideOneTheAgendaBesideIt) {
  struct Case {
    QSize size;
    bool panes;
  };
  for (const Case& c : {Case{{900, 700}, true}, Case{{800, 700}, false}}) {
    CalendarMasterDetailPane* pane = open(c.size);
    EXPECT_EQ(pane->showsPanes(), c.panes) << c.size.width();
    EXPECT_EQ(shown(u"calendar-pane-agenda"_s), c.panes) << c.size.width();
    if (!c.panes) {
      EXPECT_LE(pane->narrowScreen()->width(), CalendarMasterDetailPane::kModuleMaxWidth);
    }
  }
}

TEST_F(CalendarPaneTest, TheAgendaListsTheWeekFromTheSelectedDayAndAPickShowsTheEventInAFreshPane) {
  CalendarMasterDetailPane* pane = open({1000, 800});
  ASSERT_TRUE(shown(u"calendar-pane-agenda"_s));
  EXPECT_TRUE(shown(u"pane-agenda-event-a"_s));
  EXPECT_TRUE(shown(u"pane-agenda-event-b"_s));
  EXPECT_FALSE(shown(u"pane-agenda-event-late"_s)) << "the 9th is past the week from the 1st";
  EXPECT_TRUE(shown(u"calendar-agenda-create"_s));

  click(u"pane-agenda-event-a"_s);
  EXPECT_EQ(pane->paneKey(), u"calendar-pane-a"_s);
  EXPECT_TRUE(shown(u"calendar-event-a"_s));
  EXPECT_FALSE(shown(u"calendar-pane-agenda"_s));
  EXPECT_EQ(topLocation(), u"/calendar"_s) << "the event opens in the pane, not over the window";
  auto* master = pane->master();
  EXPECT_TRUE(master->findChild<QWidget*>(u"agenda-event-a"_s));

  // A page pushed in the pane goes with the next pick.
  PaneNavigatorHost* first = pane->detailHost();
  foundation::spawn(pane->paneController()->push(new QWidget), u"[test]"_s);
  settle();
  EXPECT_EQ(pane->paneController()->depth(), 1);
  click(u"preview-event-b"_s);  // the 3rd, in the preview after the 1st
  EXPECT_EQ(pane->paneKey(), u"calendar-pane-b"_s);
  EXPECT_NE(pane->detailHost(), first);
  EXPECT_EQ(pane->paneController()->depth(), 0);
  EXPECT_TRUE(shown(u"calendar-event-b"_s));

  // Collapsing hides the master; clearing the pick brings the agenda and the master back.
  pane->toggleCollapsed();
  EXPECT_TRUE(pane->collapsed());
  pane->clear();
  EXPECT_FALSE(pane->collapsed());
  EXPECT_EQ(reported_, (QList<bool>{true, false}));
  EXPECT_TRUE(shown(u"calendar-pane-agenda"_s));
}

TEST_F(CalendarPaneTest, TheAgendaFollowsTheSelectedDay) {
  open({1000, 800});
  container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 1, 3));
  settle();
  EXPECT_FALSE(shown(u"pane-agenda-event-a"_s));
  EXPECT_TRUE(shown(u"pane-agenda-event-b"_s));
  EXPECT_TRUE(shown(u"pane-agenda-event-late"_s));
  container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 1, 20));
  settle();
  EXPECT_TRUE(shown(u"calendar-agenda-empty"_s));
}

TEST_F(CalendarPaneTest, BackClosesThePanesPageThenThePickThenPassesOn) {
  CalendarMasterDetailPane* pane = open({1000, 800});
  click(u"pane-agenda-event-a"_s);
  foundation::spawn(pane->paneController()->push(new QWidget), u"[test]"_s);
  settle();
  auto* back = pane->findChild<PaneBackHandler*>();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->handleBackRequest());
  settle();
  EXPECT_EQ(pane->paneController()->depth(), 0);
  EXPECT_EQ(pane->paneKey(), u"calendar-pane-a"_s);
  EXPECT_TRUE(back->handleBackRequest());
  settle();
  EXPECT_EQ(pane->paneKey(), u"calendar-pane-agenda"_s);
  EXPECT_FALSE(back->handleBackRequest());
}

QString focusedKey() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : u"(nothing)"_s;
}

// Return on a tile of the week's agenda opens its event in the agenda's place, which takes the keyboard;
// Back there puts the keyboard back on that tile of the agenda made again, the first and only focus heard.
TEST_F(CalendarPaneTest, BackFromAnEventOpenedFromTheAgendaPutsTheKeyboardOnItsTile) {
  CalendarMasterDetailPane* pane = open({1000, 800});
  answer(u"GET /api/v1/calendar-events/7"_s, ok({{"id", 7},
                                                 {"calendarId", 1},
                                                 {"title", "Service"},
                                                 {"startsAt", "2026-01-01T10:00:00.000Z"},
                                                 {"allDay", false},
                                                 {"isArchived", false},
                                                 {"createdAt", "2025-12-01T10:00:00.000Z"},
                                                 {"updatedAt", "2025-12-01T10:00:00.000Z"}}));
  QApplication::setActiveWindow(window_.get());
  QWidget* tile = find(u"pane-agenda-event-a"_s);
  ASSERT_TRUE(tile);
  tile->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(tile->hasFocus());
  testing::AccessibleEventRecorder told;
  FocusTrail trail;

  QTest::keyClick(tile, Qt::Key_Return);
  settle();
  ASSERT_EQ(pane->paneKey(), u"calendar-pane-a"_s);
  QWidget* page = find(u"calendar-event-a"_s);
  ASSERT_TRUE(page);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && page->isAncestorOf(focus))
      << "Return on the agenda's tile left the keyboard on " << focusedKey().toStdString();
  for (const QString& heard : trail.heard())
    EXPECT_FALSE(heard.startsWith(u'(')) << trail.heard().join(u" | ").toStdString();

  auto* back = page->findChild<QWidget*>(u"top-bar-back"_s);
  ASSERT_TRUE(back);
  back->setFocus(Qt::TabFocusReason);
  trail.clear();
  QTest::keyClick(back, Qt::Key_Return);
  settle();
  ASSERT_EQ(pane->paneKey(), u"calendar-pane-agenda"_s);
  focus = QApplication::focusWidget();
  EXPECT_EQ(focusedKey(), u"pane-agenda-event-a"_s) << "after Back";
  EXPECT_TRUE(focus && find(u"calendar-pane-agenda"_s)->isAncestorOf(focus) && focus->isVisible())
      << "the tile of the agenda on show, not of the one that left";
  // The tile as it shows: its time, its title and its calendar.
  auto* heardTile = qobject_cast<AgendaEventTile*>(focus);
  ASSERT_TRUE(heardTile);
  EXPECT_EQ(trail.heard(), QStringList{heardTile->startText() + u", Service, Worship"_s})
      << "what took the keyboard after Back";
  EXPECT_FALSE(told.names(QAccessible::Focus).contains(QString()));
}

// An event opened from the month view's tile, the keyboard then walked past the master's later controls into
// the event: Back gives the keyboard to the tile that opened it, not to the last control walked past.
TEST_F(CalendarPaneTest, BackFromAnEventOpenedFromTheMonthsTileGivesTheKeyboardToThatTile) {
  CalendarMasterDetailPane* pane = open({1000, 800});
  QApplication::setActiveWindow(window_.get());
  QWidget* tile = find(u"agenda-event-a"_s);
  ASSERT_TRUE(tile);
  tile->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tile, Qt::Key_Return);
  settle();
  ASSERT_EQ(pane->paneKey(), u"calendar-pane-a"_s);
  // Tab past the master's later controls (the next days' tiles) into the event.
  QWidget* later = find(u"preview-event-b"_s);
  ASSERT_TRUE(later);
  later->setFocus(Qt::TabFocusReason);
  QWidget* page = find(u"calendar-event-a"_s);
  ASSERT_TRUE(page);
  auto* back = page->findChild<QWidget*>(u"top-bar-back"_s);
  ASSERT_TRUE(back);
  back->setFocus(Qt::TabFocusReason);
  QTest::keyClick(back, Qt::Key_Return);
  settle();
  EXPECT_EQ(focusedKey(), u"agenda-event-a"_s) << "after Back from the event the tile opened";
}

// The grid and the agenda are built again as a tile is picked (tinted) and as their data arrives again;
// the keyboard on a tile stays on the tile of the same name, no other control taking it on the way.
TEST_F(CalendarPaneTest, TheKeyboardOnATileStaysThereWhileItsListIsBuiltAgain) {
  struct Case {
    const char* what;
    QString tile;
    std::function<void()> rebuild;
  };
  const Case cases[] = {
      {"Return on the grid's tile opens its event beside it", u"agenda-event-b"_s,
       [this] {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         settle();
       }},
      {"the months arrive again under the agenda", u"pane-agenda-event-b"_s,
       [this] {
         container_->invalidate(monthOccurrencesProvider);
         settle();
       }},
      {"the calendars arrive again under the agenda", u"pane-agenda-event-b"_s,
       [this] {
         foundation::spawn(container_->read(calendarsControllerProvider.notifier())->refresh(), u"[test]"_s);
         settle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({1000, 800});
    QApplication::setActiveWindow(window_.get());
    if (c.tile == u"agenda-event-b"_s) {
      container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 1, 3));
      settle();
    }
    QWidget* tile = find(c.tile);
    ASSERT_TRUE(tile);
    tile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasFocus());
    FocusTrail trail;
    c.rebuild();
    EXPECT_EQ(focusedKey(), c.tile);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && focus->isVisible());
    for (const QString& heard : trail.heard()) EXPECT_TRUE(heard.contains(u", Choir, "_s)) << "on the way";
  }
}

// The week runs into a month nothing else holds, so the week made again after Back from an event it opened
// loads it afresh. Back meanwhile keeps the keyboard in the week on its "New event", or in the grid beside
// it for a member who cannot create events, and once the held month has come the keyboard is on the event's
// tile, as after a Back that found the week loaded.
TEST_F(CalendarPaneTest, BackWhileTheWeekIsStillLoadingPutsTheKeyboardOnItsTileOnceLoaded) {
  struct Case {
    const char* what;
    bool canCreate;
    bool waitsInTheWeek;  // else beside it, in the grid
  };
  for (const Case& c :
       {Case{"a member who creates events", true, true}, Case{"a member who cannot", false, false}}) {
    SCOPED_TRACE(c.what);
    CalendarMasterDetailPane* pane = open({1000, 800}, c.canCreate);
    const testing::OccurrenceSpec retreat{
        .id = "r", .calendarId = 1, .eventId = 7, .title = "Retreat", .start = "2026-01-30T10:00:00"};
    serveOccurrences({retreat});
    answer(u"GET /api/v1/calendar-events/7"_s, ok({{"id", 7},
                                                   {"calendarId", 1},
                                                   {"title", "Retreat"},
                                                   {"startsAt", "2026-01-30T10:00:00.000Z"},
                                                   {"allDay", false},
                                                   {"isArchived", false},
                                                   {"createdAt", "2025-12-01T10:00:00.000Z"},
                                                   {"updatedAt", "2025-12-01T10:00:00.000Z"}}));
    container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 1, 28));
    settle();
    QApplication::setActiveWindow(window_.get());
    QWidget* tile = find(u"pane-agenda-event-r"_s);
    ASSERT_TRUE(tile && tile->isVisible());
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Return);
    settle();
    QWidget* page = find(u"calendar-event-r"_s);
    ASSERT_TRUE(page);

    // The next answer for the months is held while the member reads the event and goes back.
    answer(u"GET /api/v1/calendar/events"_s, ok(foundation::Json::array({testing::occurrenceJson(retreat)}))
                                                 .withResponseDelay(std::chrono::seconds(5)));
    clock_.advance(std::chrono::minutes(10));
    settle();
    auto* back = page->findChild<QWidget*>(u"top-bar-back"_s);
    ASSERT_TRUE(back);
    back->setFocus(Qt::TabFocusReason);
    FocusTrail trail;
    QTest::keyClick(back, Qt::Key_Return);
    foundation::testing::settleUi(clock_);
    ASSERT_EQ(pane->paneKey(), u"calendar-pane-agenda"_s);
    auto* agenda = find<CalendarAgendaPane>(u"calendar-pane-agenda"_s);
    ASSERT_TRUE(agenda);
    ASSERT_EQ(agenda->shown(), CalendarAgendaPane::Shown::loading) << "the month is held";
    QWidget* focus = QApplication::focusWidget();
    QWidget* waitsIn = c.waitsInTheWeek ? static_cast<QWidget*>(agenda) : pane->master();
    EXPECT_TRUE(focus && waitsIn && waitsIn->isAncestorOf(focus) && focus->isVisible())
        << "while the week loads the keyboard is on " << focusedKey().toStdString();

    clock_.advance(std::chrono::seconds(5));
    foundation::testing::settleUi(clock_);
    ASSERT_EQ(agenda->shown(), CalendarAgendaPane::Shown::list);
    focus = QApplication::focusWidget();
    EXPECT_EQ(focusedKey(), u"pane-agenda-event-r"_s) << "once the week has loaded";
    EXPECT_TRUE(focus && focus->isVisible());
    for (const QString& heard : trail.heard())
      EXPECT_FALSE(heard.startsWith(u'(')) << trail.heard().join(u" | ").toStdString();
  }
}

TEST(CalendarPaneRoutesTest, TheTableKeepsItsOrderWhateverTheContributionsOrder) {
  std::vector<PaneRoute> contributed;
  for (const QString& pattern : {u"/calendar/events/:eventId"_s, u"/calendar/events/create"_s,
                                 u"/calendar/sync"_s, u"/calendar/events/:eventId/edit"_s}) {
    contributed.push_back(PaneRoute{pattern, [pattern](const PaneRouteMatch&) -> QWidget* {
                                      auto* w = new QWidget;
                                      w->setObjectName(pattern);
                                      return w;
                                    }});
  }
  const PaneRouteList table = orderCalendarPaneRoutes(contributed);
  QStringList order;
  for (const PaneRoute& r : *table) order << r.pattern;
  EXPECT_EQ(order, (QStringList{u"/calendar/sync"_s, u"/calendar/events/create"_s,
                                u"/calendar/events/:eventId/edit"_s, u"/calendar/events/:eventId"_s}));
  struct Case {
    QString location;
    QString built;
  };
  const Case cases[] = {{u"/calendar/events/create"_s, u"/calendar/events/create"_s},
                        {u"/calendar/events/5/edit"_s, u"/calendar/events/:eventId/edit"_s},
                        {u"/calendar/events/5?occurrence=1"_s, u"/calendar/events/:eventId"_s},
                        {u"/calendar/sync"_s, u"/calendar/sync"_s}};
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> screen(buildPaneRoute(*table, c.location, {}));
    ASSERT_TRUE(screen) << c.location.toStdString();
    EXPECT_EQ(screen->objectName(), c.built) << c.location.toStdString();
  }
  EXPECT_TRUE(orderCalendarPaneRoutes({})->empty());
}

}  // namespace
}  // namespace halvoren
