// The calendar module screen over a scripted server: the grid's dots, the swipe threshold, "Add" and the
// create button only while some calendar takes events, a tile's route on a narrow window, the preview's
// "Show all", the List view's painted tiles (a click, the keys, a multi-day occurrence under each of its days,
// with each day's own time there and in the preview) and its further days (by its end, once, and by its
// button), and the body's states for an empty list and a disabled module.
#include "app/features/calendar/presentation/module/calendar_module_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/application/upcoming_occurrences_controller.h"
#include "app/features/calendar/presentation/filter/calendar_screen_testing.h"
#include "app/features/calendar/presentation/module/agenda_event_tile.h"
#include "app/features/calendar/presentation/module/agenda_tile_testing.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rows.h"
#include "app/features/calendar/presentation/module/calendar_module_parts.h"
#include "app/features/calendar/presentation/module/calendar_view_controller.h"

#include "foundation/async/spawn.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QChildEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::CalendarSpec;
using testing::OccurrenceSpec;

class CalendarModuleScreenTest : public testing::CalendarScreenFixture {
 protected:
  CalendarModuleScreen* open(QSet<QString> permissions = {}) {
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride(
        {"/calendar", "/calendar/events/create", "/calendar/events/:eventId", "/calendar/sync"}));
    startCalendar(std::move(permissions), QSize(420, 1400), std::move(extra));
    auto* screen = place(new CalendarModuleScreen(*container_));
    settle();
    return screen;
  }
  CalendarViewState view() { return container_->read(calendarViewControllerProvider); }
  // How far the upcoming list from today has been searched.
  int scannedDays() {
    const auto state =
        container_->read(upcomingOccurrencesControllerProvider(calendarDayStart(QDate(2026, 1, 1))));
    const UpcomingOccurrences* value = state.valueOrNull();
    return value ? value->scannedDays : -1;
  }
  int occurrenceReads() { return hitsOf(u"GET /api/v1/calendar/events"_s); }
  bool listShows(const QString& row) {
    return halvoren::testing::shownListRow(*window_, u"calendar-upcoming-list"_s, row).has_value();
  }
  // With what the change left to be deleted gone, as the event loop would have it.
  void settleWithDeletes() { foundation::testing::settleUi(clock_); }
  int cellOf(CalendarModuleScreen* screen, QDate day) { return int(screen->grid()->days().indexOf(day)); }
};

TEST_F(CalendarModuleScreenTest, SixCalendarsOnADayShowFourDotsAndAHiddenOneNone) {
  std::vector<CalendarSpec> calendars;
  std::vector<OccurrenceSpec> occurrences;
  const char* colours[] = {"#000001", "#000002", "#000003", "#000004", "#000005", "#000006", "#000007"};
  const char* starts[] = {"2026-01-14T09:00:00", "2026-01-14T10:00:00", "2026-01-14T11:00:00",
                          "2026-01-14T12:00:00", "2026-01-14T13:00:00", "2026-01-14T14:00:00",
                          "2026-01-15T08:00:00"};
  const char* oids[] = {"a", "b", "c", "d", "e", "f", "g"};
  for (int i = 0; i < 7; ++i) {
    calendars.push_back({.id = i + 1, .color = colours[i], .enabled = i != 6});
    occurrences.push_back({.id = oids[i], .calendarId = i + 1, .start = starts[i]});
  }
  serveCalendars(calendars);
  serveOccurrences(occurrences);
  CalendarModuleScreen* screen = open();
  ASSERT_EQ(screen->body(), CalendarModuleScreen::Body::month);
  const QList<QColor> dots = screen->grid()->markersShown(cellOf(screen, QDate(2026, 1, 14)));
  EXPECT_EQ(dots, (QList<QColor>{QColor(0, 0, 1), QColor(0, 0, 2), QColor(0, 0, 3), QColor(0, 0, 4)}));
  EXPECT_TRUE(screen->grid()->markersShown(cellOf(screen, QDate(2026, 1, 15))).isEmpty());
}

TEST_F(CalendarModuleScreenTest, ASwipeFromTwoHundredPixelsPerSecondTurnsTheMonth) {
  struct Case {
    double velocity;
    QDate month;
    QDate day;
  };
  const Case cases[] = {{199, QDate(2026, 1, 1), QDate(2026, 1, 1)},
                        {-199.5, QDate(2026, 1, 1), QDate(2026, 1, 1)},
                        {200, QDate(2025, 12, 1), QDate(2025, 12, 1)},
                        {-200, QDate(2026, 2, 1), QDate(2026, 2, 1)}};
  for (const Case& c : cases) {
    serveCalendars({{.id = 1}});
    serveOccurrences({});
    CalendarModuleScreen* screen = open();
    screen->swipeEnded(c.velocity);
    settle();
    EXPECT_EQ(view().visibleMonth, c.month) << c.velocity;
    EXPECT_EQ(view().selectedDay, c.day) << c.velocity;
  }
  // Back into the current month: today is selected again.
  serveCalendars({{.id = 1}});
  serveOccurrences({});
  CalendarModuleScreen* screen = open();
  screen->swipeEnded(-300);
  settle();
  screen->swipeEnded(300);
  settle();
  EXPECT_EQ(view().selectedDay, QDate(2026, 1, 1));
}

TEST_F(CalendarModuleScreenTest, AnEmptyDayOffersAddOnlyWhileSomeCalendarTakesEvents) {
  struct Case {
    bool canCreate;
    QSet<QString> permissions;
    bool writable;
  };
  const Case cases[] = {{true, {}, true},
                        {false, {u"calendar:event:create"_s}, true},
                        {false, {u"calendar:event:read"_s}, false}};
  for (const Case& c : cases) {
    serveCalendars({{.id = 1, .canCreate = c.canCreate}});
    serveOccurrences({});
    open(c.permissions);
    EXPECT_EQ(shown(u"calendar-create-button"_s), c.writable);
    EXPECT_EQ(shown(u"calendar-create-slot-empty"_s), !c.writable);
    ASSERT_TRUE(shown(u"calendar-empty-day-add"_s));
    click(u"calendar-empty-day-add"_s);
    EXPECT_EQ(topLocation(), c.writable ? u"/calendar/events/create"_s : u"/calendar"_s) << c.canCreate;
  }
}

TEST_F(CalendarModuleScreenTest, CreatingCarriesTheSelectedDay) {
  serveCalendars({{.id = 1, .canCreate = true}});
  serveOccurrences({});
  open();
  container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 1, 20));
  settle();
  click(u"calendar-create-button"_s);
  ASSERT_EQ(topLocation(), u"/calendar/events/create"_s);
  const auto* args = std::any_cast<EventFormArgs>(&router_->pages().last().state.extra);
  ASSERT_TRUE(args);
  ASSERT_TRUE(args->initialDay);
  EXPECT_EQ(args->initialDay->toQDateTime().date(), QDate(2026, 1, 20));
  EXPECT_FALSE(args->seed);
  EXPECT_FALSE(args->duplicate);
}

TEST_F(CalendarModuleScreenTest, ATileOnANarrowWindowOpensTheEventWithItsOccurrence) {
  serveCalendars({{.id = 1, .name = "Worship"}});
  serveOccurrences(
      {{.id = "s1",
        .calendarId = 1,
        .eventId = 7,
        .title = "Service",
        .start = "2026-01-01T10:00:00",
        .recurrenceId = "2026-01-01T10:00:00Z"},
       {.id = "p1", .calendarId = 1, .eventId = 8, .title = "Prayer", .start = "2026-01-01T12:00:00"}});
  open();
  click(u"agenda-event-s1"_s);
  EXPECT_EQ(topLocation(), u"/calendar/events/7?occurrence=1767261600000"_s);
  router_->pop();
  settle();
  click(u"agenda-event-p1"_s);
  EXPECT_EQ(topLocation(), u"/calendar/events/8"_s);
}

TEST_F(CalendarModuleScreenTest, InTheTwoPaneLayoutATileSelectsAndIsTinted) {
  serveCalendars({{.id = 1}});
  serveOccurrences({{.id = "s1", .calendarId = 1, .start = "2026-01-01T10:00:00"}});
  CalendarModuleScreen* screen = open();
  std::optional<QString> picked;
  screen->setSelection([&](const CalendarOccurrence& o) { picked = o.occurrenceId; }, u"s1"_s);
  settle();
  click(u"agenda-event-s1"_s);
  EXPECT_EQ(picked, std::optional<QString>(u"s1"_s));
  EXPECT_EQ(topLocation(), u"/calendar"_s);
}

TEST_F(CalendarModuleScreenTest, APreviewOfSevenDaysShowsFiveAndShowAllSwitchesToTheList) {
  serveCalendars({{.id = 1}});
  std::vector<OccurrenceSpec> occurrences;
  static const char* ids[] = {"d2", "d3", "d4", "d5", "d6", "d7", "d8"};
  static const char* starts[] = {"2026-01-02T10:00:00", "2026-01-03T10:00:00", "2026-01-04T10:00:00",
                                 "2026-01-05T10:00:00", "2026-01-06T10:00:00", "2026-01-07T10:00:00",
                                 "2026-01-08T10:00:00"};
  for (int i = 0; i < 7; ++i) occurrences.push_back({.id = ids[i], .calendarId = 1, .start = starts[i]});
  serveOccurrences(occurrences);
  open();
  ASSERT_TRUE(shown(u"calendar-upcoming-preview"_s));
  auto* preview = find(u"calendar-upcoming-preview"_s);
  int tiles = 0;
  for (const char* id : ids)
    if (preview->findChild<QWidget*>(u"preview-event-"_s + QString::fromLatin1(id))) ++tiles;
  EXPECT_EQ(tiles, 5);
  click(u"calendar-upcoming-preview-show-all"_s);
  EXPECT_EQ(view().segment, CalendarViewSegment::list);
  EXPECT_TRUE(shown(u"calendar-upcoming-list"_s));
  EXPECT_TRUE(shown(u"calendar-upcoming-load-more"_s));
}

TEST_F(CalendarModuleScreenTest, TheListsTilesOpenByClickOrKeysAndAMultiDayOneStandsUnderEachDay) {
  serveCalendars({{.id = 1}});
  serveOccurrences({{.id = "camp",
                     .calendarId = 1,
                     .eventId = 7,
                     .start = "2026-01-02T10:00:00",
                     .end = "2026-01-03T12:00:00"},
                    {.id = "choir", .calendarId = 1, .eventId = 8, .start = "2026-01-03T09:00:00"}});
  CalendarModuleScreen* screen = open();
  click(u"calendar-view-list"_s);
  ASSERT_EQ(screen->body(), CalendarModuleScreen::Body::list);
  EXPECT_TRUE(listShows(CalendarAgendaRows::captionKeyOf(QDate(2026, 1, 2))));
  EXPECT_TRUE(listShows(u"agenda-event-camp"_s));
  EXPECT_TRUE(listShows(u"agenda-event-camp-on-2026-01-03"_s)) << "the camp's second day lists it again";
  EXPECT_TRUE(listShows(u"agenda-event-choir"_s));

  halvoren::testing::clickListRow(*window_, u"calendar-upcoming-list"_s, u"agenda-event-choir"_s);
  settle();
  EXPECT_EQ(topLocation(), u"/calendar/events/8"_s);
  router_->pop();
  settle();
  // The click moved the keyboard focus too; the keys walk the tiles from there, past the captions.
  auto* list = halvoren::testing::shownList(*window_, u"calendar-upcoming-list"_s);
  ASSERT_TRUE(list);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  settle();
  EXPECT_EQ(topLocation(), u"/calendar/events/7"_s) << "the camp on its second day";
}

// A camp from Saturday 14:00 to Monday 12:00 stands under each of its days with that day's time: the start
// and its end two days on, "All day" on the Sunday, "Until 12:00" on the Monday; the month view's preview
// (tiles of their own) and the list (painted rows) show it alike and say what they show.
TEST_F(CalendarModuleScreenTest, AMultiDayEventShowsEachDaysOwnTimeInThePreviewAndTheList) {
  ASSERT_TRUE(loadAppFonts()) << "the column's widths are the bundled font's";
  serveCalendars({{.id = 1, .name = "Grace Church"}});
  serveOccurrences({{.id = "camp",
                     .calendarId = 1,
                     .eventId = 7,
                     .title = "Youth camp",
                     .start = "2026-01-02T14:00:00",
                     .end = "2026-01-04T12:00:00"}});
  CalendarModuleScreen* screen = open();
  struct Day {
    QString key;    // after the list's prefix
    QString shown;  // the time column's lines, joined by a space
    QString heard;
  };
  const QList<Day> days{
      {u"camp"_s, u"14:00 12:00 +2"_s, u"14:00 – 12:00 +2, Youth camp, Grace Church"_s},
      {u"camp-on-2026-01-03"_s, u"All day"_s, u"All day, Youth camp, Grace Church"_s},
      {u"camp-on-2026-01-04"_s, u"Until 12:00"_s, u"Until 12:00, Youth camp, Grace Church"_s}};
  for (const Day& day : days) {
    SCOPED_TRACE(day.key.toStdString());
    auto* tile =
        find(u"calendar-upcoming-preview"_s)->findChild<AgendaEventTile*>(u"preview-event-"_s + day.key);
    ASSERT_TRUE(tile);
    foundation::testing::PaintedTexts painted(tile->size());
    tile->render(&painted);
    EXPECT_EQ(halvoren::testing::agendaTimeColumn(painted, u"Youth camp"_s), day.shown)
        << "the preview paints " << painted.joined().toStdString();
    EXPECT_EQ(tile->accessibleName(), day.heard);
  }

  click(u"calendar-view-list"_s);
  ASSERT_EQ(screen->body(), CalendarModuleScreen::Body::list);
  VirtualListView* list = halvoren::testing::shownList(*window_, u"calendar-upcoming-list"_s);
  ASSERT_TRUE(list);
  for (const Day& day : days) {
    SCOPED_TRACE(day.key.toStdString());
    const QString key = u"agenda-event-"_s + day.key;
    const std::optional<QRectF> box =
        halvoren::testing::shownListRow(*window_, u"calendar-upcoming-list"_s, key);
    ASSERT_TRUE(box);
    const std::optional<int> index = list->model()->indexOfKey(key);
    ASSERT_TRUE(index);
    foundation::testing::PaintedTexts painted(list->viewport()->size());
    {
      QPainter p(&painted);
      list->model()->paint(*index, p, {.rect = *box, .view = list});
    }
    EXPECT_EQ(halvoren::testing::agendaTimeColumn(painted, u"Youth camp"_s), day.shown)
        << "the list paints " << painted.joined().toStdString();
    EXPECT_EQ(list->model()->accessibleText(*index, box->width(), list), day.heard);
  }
}

// The list asks for the days after the scanned ones once when it is scrolled to its end, and days that
// brought nothing new are not followed by more on their own; its button asks too.
TEST_F(CalendarModuleScreenTest, TheListLoadsFurtherDaysOnceNearItsEndAndByItsButton) {
  serveCalendars({{.id = 1}});
  std::vector<std::string> ids;
  std::vector<std::string> starts;
  for (int i = 0; i < 40; ++i) {
    ids.push_back("d" + std::to_string(i));
    starts.push_back(QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate).toStdString() + "T10:00:00");
  }
  std::vector<OccurrenceSpec> occurrences;
  for (int i = 0; i < 40; ++i)
    occurrences.push_back({.id = ids[i].c_str(), .calendarId = 1, .start = starts[i].c_str()});
  serveOccurrences(occurrences);
  open();
  click(u"calendar-view-list"_s);
  ASSERT_TRUE(listShows(u"agenda-event-d0"_s));
  settle();
  const int reads = occurrenceReads();
  EXPECT_EQ(scannedDays(), 90) << "the first days reach far below the window";
  halvoren::testing::scrollListToEnd(*window_, u"calendar-upcoming-list"_s);
  settle();
  EXPECT_EQ(occurrenceReads(), reads + 1);
  EXPECT_EQ(scannedDays(), 180);
  clock_.advance(std::chrono::seconds(5));
  settle();
  EXPECT_EQ(occurrenceReads(), reads + 1) << "days that brought nothing new wait for the list to move";
  ASSERT_TRUE(shown(u"calendar-upcoming-load-more"_s));
  click(u"calendar-upcoming-load-more"_s);
  EXPECT_EQ(occurrenceReads(), reads + 2);
  EXPECT_EQ(scannedDays(), 270);
}

TEST_F(CalendarModuleScreenTest, TheBodyTellsAnEmptyListAndADisabledModuleApart) {
  serveCalendars({});
  open();
  EXPECT_EQ(find<CalendarModuleScreen>(u"calendar-module"_s)->body(),
            CalendarModuleScreen::Body::noCalendars);
  EXPECT_FALSE(find(u"calendar-filter-button"_s)->isEnabled());

  answer(u"GET /api/v1/calendars"_s, refusal(403, "CALENDAR.MODULE_DISABLED", "off"));
  open();
  EXPECT_EQ(find<CalendarModuleScreen>(u"calendar-module"_s)->body(), CalendarModuleScreen::Body::error);
  EXPECT_FALSE(shown(u"calendar-module-retry"_s));

  answer(u"GET /api/v1/calendars"_s, refusal(500, "INTERNAL", "Server fell over"));
  open();
  EXPECT_TRUE(shown(u"calendar-module-retry"_s));
}

// Where the keyboard is, as the member meets it rather than by a name: the part of the month view (the
// selected day's agenda or the upcoming preview) and the tile's place among that part's tiles.
QString keyboardPlace(const QWidget& window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !focus->isVisible()) return u"(nowhere)"_s;
  if (!qobject_cast<AgendaEventTile*>(focus)) return focus->objectName();
  const auto partOf = [](const QWidget* tile) {
    for (const QWidget* w = tile; w; w = w->parentWidget())
      if (w->objectName() == u"calendar-upcoming-preview"_s) return u"preview"_s;
    return u"day"_s;
  };
  int index = 0;
  for (AgendaEventTile* tile : window.findChildren<AgendaEventTile*>()) {
    if (!tile->isVisible() || partOf(tile) != partOf(focus)) continue;
    if (tile == focus) break;
    ++index;
  }
  return partOf(focus) + u" #"_s + QString::number(index);
}

// A camp from the 1st to the 3rd stands in the 1st's agenda and again under the 2nd and the 3rd in the
// preview, beside the 2nd's choir. The keyboard on any of these tiles stays on that very tile while a sync
// lands, the calendars arrive again or a filter changes, and the view is built anew.
TEST_F(CalendarModuleScreenTest, TheKeyboardOnATileOfTheMonthViewStaysOnThatTileThroughARebuild) {
  struct Rebuild {
    const char* what;
    std::function<void(foundation::ProviderContainer&)> run;
  };
  const Rebuild rebuilds[] = {
      {"a sync lands", [](auto& c) { foundation::spawn(CalendarModuleScreen::refresh(&c), u"[test]"_s); }},
      {"the calendars arrive again",
       [](auto& c) {
         foundation::spawn(c.read(calendarsControllerProvider.notifier())->refresh(), u"[test]"_s);
       }},
      {"another calendar is filtered out",
       [](auto& c) {
         foundation::spawn(c.read(calendarsControllerProvider.notifier())->setEnabled(2, false), u"[test]"_s);
       }},
  };
  const QString places[] = {u"day #0"_s, u"preview #0"_s, u"preview #1"_s, u"preview #2"_s};
  for (const Rebuild& rebuild : rebuilds) {
    for (const QString& place : places) {
      SCOPED_TRACE(std::string(rebuild.what) + ", from " + place.toStdString());
      serveCalendars({{.id = 1}, {.id = 2, .name = "Youth"}});
      serveSettings(2, true);
      serveOccurrences({{.id = "camp",
                         .eventId = 7,
                         .title = "Camp",
                         .start = "2026-01-01T10:00:00",
                         .end = "2026-01-03T12:00:00"},
                        {.id = "choir", .eventId = 8, .title = "Choir", .start = "2026-01-02T18:00:00"}});
      open();
      QApplication::setActiveWindow(window_.get());
      ASSERT_TRUE(shown(u"calendar-upcoming-preview"_s));
      QList<AgendaEventTile*> tiles;
      for (AgendaEventTile* tile : window_->findChildren<AgendaEventTile*>())
        if (tile->isVisible()) tiles.append(tile);
      ASSERT_EQ(tiles.size(), 4) << "the camp under each of its days and the choir";
      for (AgendaEventTile* tile : tiles) {
        tile->setFocus(Qt::TabFocusReason);
        if (keyboardPlace(*window_) == place) break;
      }
      ASSERT_EQ(keyboardPlace(*window_), place);
      const QPointer<QWidget> before = QApplication::focusWidget();
      rebuild.run(*container_);
      settleWithDeletes();
      EXPECT_TRUE(before.isNull()) << "the view was not built again";
      EXPECT_EQ(keyboardPlace(*window_), place);
    }
  }
}

// The top bar's Filter, Sync and New event are made again with each change of the screen; the one that had
// the keyboard keeps it, rather than the window handing it to its first control.
TEST_F(CalendarModuleScreenTest, TheKeyboardOnATopBarButtonStaysThereThroughAChange) {
  struct Change {
    const char* what;
    std::function<void(foundation::ProviderContainer&)> run;
  };
  const Change changes[] = {
      {"a sync lands", [](auto& c) { foundation::spawn(CalendarModuleScreen::refresh(&c), u"[test]"_s); }},
      {"a calendar is filtered out",
       [](auto& c) {
         foundation::spawn(c.read(calendarsControllerProvider.notifier())->setEnabled(2, false), u"[test]"_s);
       }},
      {"the month is turned",
       [](auto& c) { c.read(calendarViewControllerProvider.notifier())->shiftMonth(1); }},
  };
  const QString buttons[] = {u"calendar-filter-button"_s, u"calendar-sync-button"_s,
                             u"calendar-create-button"_s};
  for (const Change& change : changes) {
    for (const QString& button : buttons) {
      SCOPED_TRACE(std::string(change.what) + ", on " + button.toStdString());
      serveCalendars({{.id = 1, .canCreate = true}, {.id = 2, .name = "Youth"}});
      serveSettings(2, true);
      serveOccurrences({{.id = "a", .title = "Service", .start = "2026-01-01T10:00:00"}});
      open();
      QApplication::setActiveWindow(window_.get());
      QWidget* target = find(button);
      ASSERT_TRUE(target && target->isVisible());
      target->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(target->hasFocus());
      change.run(*container_);
      settleWithDeletes();
      QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(focus ? focus->objectName() : u"(nothing)"_s, button);
      EXPECT_TRUE(focus && focus->isVisible()) << "the button on show, not the one that left";
    }
  }
}

TEST_F(CalendarModuleScreenTest, TheViewSurvivesLeavingTheScreen) {
  serveCalendars({{.id = 1}});
  serveOccurrences({});
  CalendarModuleScreen* screen = open();
  click(u"calendar-view-list"_s);
  container_->read(calendarViewControllerProvider.notifier())->selectDay(QDate(2026, 3, 3));
  delete screen;
  settle();
  auto* again = place(new CalendarModuleScreen(*container_));
  settle();
  EXPECT_EQ(again->body(), CalendarModuleScreen::Body::list);
  EXPECT_EQ(view().selectedDay, QDate(2026, 3, 3));
}

TEST_F(CalendarModuleScreenTest, AScreenMadeBeforeItJoinsItsWindowSpeaksTheWindowsLanguage) {
  serveCalendars({{.id = 1}});
  serveOccurrences({});
  startCalendar({}, QSize(420, 900), {}, "ru");
  place(new CalendarModuleScreen(*container_));
  auto* toggle = find<HalvorenSegmentedBar>(u"calendar-view-toggle"_s);
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->segments().value(0).label, std::optional<QString>(u"Месяц"_s));
  EXPECT_EQ(toggle->segments().value(1).label, std::optional<QString>(u"Список"_s));
}

// The window's language changes with the keyboard on the view toggle: the bar is built again in the new
// language, and the keyboard stays on the same tab of it, where Tab walks it as before.
TEST_F(CalendarModuleScreenTest, ALanguageChangeKeepsTheKeyboardOnTheViewToggle) {
  serveCalendars({{.id = 1}});
  serveOccurrences({});
  open();
  QApplication::setActiveWindow(window_.get());
  QWidget* tab = find(u"calendar-view-list"_s);
  ASSERT_TRUE(tab);
  tab->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tab, Qt::Key_Backtab);
  const QString before = foundation::testing::tabStopKey(QApplication::focusWidget());
  tab->setFocus(Qt::TabFocusReason);
  window_->setLocale(QLocale(u"ru"_s));
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(foundation::testing::tabStopKey(focused), u"calendar-view-list"_s);
  ASSERT_TRUE(focused);
  EXPECT_TRUE(focused->isVisible()) << "the keyboard is on a tab one can see";
  auto* toggle = find<HalvorenSegmentedBar>(u"calendar-view-toggle"_s);
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->segments().value(1).label, std::optional<QString>(u"Список"_s));
  QTest::keyClick(focused, Qt::Key_Backtab);
  EXPECT_EQ(foundation::testing::tabStopKey(QApplication::focusWidget()), before)
      << "Shift+Tab from the toggle goes where it went before the change";
}

// A reader hears each day of the grid with how many events it holds (the dots show calendars, not events),
// in the window's language; a day without events is said by its date alone.
// Counts the month grids built: each build of the month view makes one.
class GridBuilds : public QObject {
 public:
  GridBuilds() { qApp->installEventFilter(this); }
  ~GridBuilds() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded &&
        qobject_cast<MonthGridCalendar*>(static_cast<QChildEvent*>(event)->child()))
      ++count;
    return false;
  }
};

// A day picked on the grid by keys builds the month view once, with the upcoming days of the new day that
// arrive after it shown in their own part: the grid under the keyboard is not built again for them.
TEST_F(CalendarModuleScreenTest, ADayPickedOnTheGridBuildsTheMonthViewOnce) {
  serveCalendars({{.id = 1}});
  const std::vector<OccurrenceSpec> occurrences = {
      {.id = "a", .calendarId = 1, .start = "2026-01-01T10:00:00"},
      {.id = "b", .calendarId = 1, .start = "2026-01-03T18:00:00"},
      {.id = "c", .calendarId = 1, .start = "2026-01-09T18:00:00"}};
  serveOccurrences(occurrences);
  CalendarModuleScreen* screen = open();
  QApplication::setActiveWindow(window_.get());
  ASSERT_TRUE(screen->grid());
  // The new day's upcoming days come a moment after the pick, as from a server.
  foundation::Json items = foundation::Json::array();
  for (const OccurrenceSpec& o : occurrences) items.push_back(halvoren::testing::occurrenceJson(o));
  answer(u"GET /api/v1/calendar/events"_s, ok(items).withResponseDelay(std::chrono::milliseconds(200)));
  screen->grid()->setFocus(Qt::TabFocusReason);
  const int reads = hitsOf(u"GET /api/v1/calendar/events"_s);
  GridBuilds builds;
  QTest::keyClick(screen->grid(), Qt::Key_Right);
  QTest::keyClick(screen->grid(), Qt::Key_Right);
  QTest::keyClick(screen->grid(), Qt::Key_Return);
  settleWithDeletes();
  clock_.advance(std::chrono::milliseconds(200));
  settleWithDeletes();
  ASSERT_EQ(view().selectedDay, QDate(2026, 1, 3));
  EXPECT_GT(hitsOf(u"GET /api/v1/calendar/events"_s), reads) << "the new day's upcoming days were read";
  EXPECT_EQ(builds.count, 1) << "times the month view was built for one pick";
  ASSERT_TRUE(shown(u"calendar-upcoming-preview"_s)) << "the new day's upcoming days";
  EXPECT_TRUE(find(u"calendar-upcoming-preview"_s)->findChild<QWidget*>(u"preview-event-c"_s));
  EXPECT_FALSE(find(u"calendar-upcoming-preview"_s)->findChild<QWidget*>(u"preview-event-b"_s))
      << "the picked day's own event";
  EXPECT_EQ(QApplication::focusWidget(), screen->grid());
}

TEST_F(CalendarModuleScreenTest, TheGridSaysHowManyEventsEachDayHolds) {
  struct Case {
    const char* language;
    QString two;
    QString one;
  };
  for (const Case& c :
       {Case{"en", u"2 events"_s, u"1 event"_s}, Case{"ru", u"2 события"_s, u"1 событие"_s}}) {
    SCOPED_TRACE(c.language);
    serveCalendars({{.id = 1}});
    serveOccurrences({{.id = "a", .calendarId = 1, .start = "2026-01-01T10:00:00"},
                      {.id = "b", .calendarId = 1, .start = "2026-01-01T12:00:00"},
                      {.id = "c", .calendarId = 1, .start = "2026-01-03T18:00:00"}});
    startCalendar({}, QSize(420, 1400), {}, c.language);
    auto* screen = place(new CalendarModuleScreen(*container_));
    settle();
    ASSERT_TRUE(screen->grid());
    const QString first = screen->grid()->spokenDay(cellOf(screen, QDate(2026, 1, 1)));
    const QString second = screen->grid()->spokenDay(cellOf(screen, QDate(2026, 1, 2)));
    const QString third = screen->grid()->spokenDay(cellOf(screen, QDate(2026, 1, 3)));
    EXPECT_TRUE(first.endsWith(u", "_s + c.two)) << first.toStdString();
    EXPECT_TRUE(third.endsWith(u", "_s + c.one)) << third.toStdString();
    EXPECT_FALSE(second.contains(c.one.mid(2)) || second.contains(c.two.mid(2))) << second.toStdString();
    EXPECT_TRUE(second.contains(u"2"_s)) << "said by its date: " << second.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
