// The filter and colour sheets over a scripted server: a refused change goes back and is toasted, an accepted
// one is not; the bulk actions reach calendars a search hides; the search field's threshold; the sections by
// owner; the manager's scope row; the hint's gesture; the swatch marks by theme and the colour text a pick
// sends.
#include "app/features/calendar/presentation/filter/calendar_filter_sheet.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/presentation/filter/calendar_screen_testing.h"

#include "foundation/testing/tab_walk.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::CalendarSpec;

class CalendarFilterSheetTest : public testing::CalendarScreenFixture {
 protected:
  CalendarFilterBody* openBody() {
    // The list is watched while the sheet is open, as the module screen does.
    auto* body = place(new CalendarFilterBody(*container_, [this] { ++syncOpened_; }));
    settle();
    return body;
  }
  std::optional<Calendar> calendar(qint64 id) {
    const auto value = container_->read(calendarsControllerProvider);
    if (const QList<Calendar>* list = value.valueOrNull()) {
      for (const Calendar& c : *list)
        if (c.id == id) return c;
    }
    return std::nullopt;
  }
  int syncOpened_ = 0;
};

TEST_F(CalendarFilterSheetTest, ARefusedChangeGoesBackWithAToastAndAnAcceptedOneStays) {
  struct Case {
    const char* tap;
    bool accepted;
    bool enabledAfter;
    bool remindersAfter;
    bool toast;
  };
  const Case cases[] = {
      {"calendar-row-1", false, true, true, true},
      {"calendar-row-1", true, false, true, false},
      {"calendar-bell-1", false, true, true, true},
      {"calendar-bell-1", true, true, false, false},
  };
  for (const Case& c : cases) {
    serveCalendars({{.id = 1, .name = "Worship"}});
    serveSettings(1, c.accepted);
    startCalendar();
    openBody();
    ASSERT_TRUE(calendar(1)) << c.tap;
    const int before = hitsOf(u"PATCH /api/v1/calendars/1/settings"_s);
    click(QString::fromLatin1(c.tap));
    settle();
    ASSERT_TRUE(calendar(1)) << c.tap;
    EXPECT_EQ(calendar(1)->enabled, c.enabledAfter) << c.tap << " accepted " << c.accepted;
    EXPECT_EQ(calendar(1)->notificationsEnabled, c.remindersAfter) << c.tap << " accepted " << c.accepted;
    EXPECT_EQ(shownToast() == u"Couldn't change settings"_s, c.toast) << c.tap << " accepted " << c.accepted;
    EXPECT_EQ(hitsOf(u"PATCH /api/v1/calendars/1/settings"_s), before + 1) << c.tap;
  }
}

// A calendar's row and its bell pressed by keyboard build the list again: the keyboard stays on the control
// of the same name, which a reader hears once, and no control on its way out.
TEST_F(CalendarFilterSheetTest, TheKeyboardStaysOnTheControlThatChangedItsList) {
  for (const QString& key : {u"calendar-row-1"_s, u"calendar-bell-1"_s}) {
    SCOPED_TRACE(key.toStdString());
    serveCalendars({{.id = 1, .name = "Worship"}, {.id = 2, .name = "Youth"}});
    serveSettings(1, true);
    startCalendar();
    openBody();
    QWidget* control = find(key);
    ASSERT_NE(control, nullptr);
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    const int before = hitsOf(u"PATCH /api/v1/calendars/1/settings"_s);
    const testing::FocusTrail trail;
    QTest::keyClick(control, Qt::Key_Space);
    settle();
    EXPECT_EQ(hitsOf(u"PATCH /api/v1/calendars/1/settings"_s), before + 1);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(foundation::testing::tabStopKey(focused), key);
    EXPECT_EQ(focused, find(key)) << "the control shown now, not the one on its way out";
    EXPECT_TRUE(trail.allNamed() && trail.heard().size() <= 1)
        << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
  }
}

TEST_F(CalendarFilterSheetTest, TheBellOfAHiddenCalendarIsInert) {
  serveCalendars({{.id = 1, .name = "Worship", .enabled = false}});
  serveSettings(1, true);
  startCalendar();
  openBody();
  EXPECT_FALSE(find(u"calendar-bell-1"_s)->isEnabled());
  click(u"calendar-bell-1"_s);
  // The tap belongs to the row then: it shows the calendar and leaves its reminders alone.
  EXPECT_FALSE(lastBody(u"PATCH /api/v1/calendars/1/settings"_s).contains("notificationsEnabled"));
  EXPECT_TRUE(calendar(1)->notificationsEnabled);
  EXPECT_TRUE(calendar(1)->enabled);
  EXPECT_TRUE(find(u"calendar-bell-1"_s)->isEnabled()) << "shown again, the bell acts";
}

TEST_F(CalendarFilterSheetTest, HideAllReachesTheCalendarsTheSearchHides) {
  std::vector<CalendarSpec> specs;
  const char* names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota"};
  for (int i = 0; i < 9; ++i) specs.push_back({.id = i + 1, .name = names[i]});
  serveCalendars(specs);
  for (int i = 1; i <= 9; ++i) serveSettings(i, true);
  startCalendar();
  CalendarFilterBody* body = openBody();
  ASSERT_TRUE(shown(u"calendar-filter-search"_s));
  body->search()->setText(u"  ALP "_s);
  settle();
  EXPECT_TRUE(shown(u"calendar-row-1"_s));
  EXPECT_FALSE(shown(u"calendar-row-2"_s));
  EXPECT_TRUE(shown(u"calendar-filter-search"_s)) << "the field stays while the search narrows the list";
  click(u"calendar-hide-all"_s);
  settle();
  for (int i = 1; i <= 9; ++i) {
    EXPECT_FALSE(calendar(i)->enabled) << i;
    EXPECT_EQ(hitsOf(u"PATCH /api/v1/calendars/%1/settings"_s.arg(i)), 1) << i;
  }
  EXPECT_EQ(shownToast(), QString());
  body->search()->setText(u"nothing like it"_s);
  settle();
  EXPECT_TRUE(shown(u"calendar-filter-nothing-found"_s));
  EXPECT_FALSE(shown(u"calendar-filter-hint"_s));
  EXPECT_TRUE(shown(u"calendar-show-all"_s));
  EXPECT_TRUE(shown(u"calendar-sync-row"_s));
}

// The hint names the gesture that opens the colour sheet here: a right click (a long left press is a tap).
TEST_F(CalendarFilterSheetTest, TheHintNamesTheRightClickThatOpensTheColorSheet) {
  struct Case {
    const char* language;
    QString hint;
  };
  const Case cases[] = {{"en", u"Right-click a calendar to pick its color"_s},
                        {"ru", u"Щелчок правой кнопкой по календарю — выбрать свой цвет"_s}};
  for (const Case& c : cases) {
    serveCalendars({{.id = 1, .name = "Worship"}});
    serveSettings(1, true);
    // Ready so that a right click taken for a tap would switch the calendar off; the test holds it does not.
    serve(u"PATCH /api/v1/calendars/1/settings"_s,
          server_.answers.value(u"PATCH /api/v1/calendars/1/settings"_s));
    startCalendar({}, QSize(420, 900), {}, c.language);
    openBody();
    auto* hint = find<KitLabel>(u"calendar-filter-hint"_s);
    ASSERT_TRUE(hint) << c.language;
    EXPECT_EQ(hint->text(), c.hint) << c.language;
    const int before = hitsOf(u"PATCH /api/v1/calendars/1/settings"_s);
    QWidget* row = find(u"calendar-row-1"_s);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, row->rect().center(),
                           row->mapToGlobal(row->rect().center()));
    QCoreApplication::sendEvent(row, &menu);
    settle();
    EXPECT_TRUE(find(u"calendar-color-sheet"_s)) << c.language;
    EXPECT_TRUE(calendar(1)->enabled) << c.language << ": the right click leaves the calendar shown";
    EXPECT_EQ(hitsOf(u"PATCH /api/v1/calendars/1/settings"_s), before) << c.language;
  }
}

TEST_F(CalendarFilterSheetTest, AFailedBulkActionIsToasted) {
  serveCalendars({{.id = 1, .name = "A"}, {.id = 2, .name = "B"}});
  serveSettings(1, true);
  serveSettings(2, false);
  startCalendar();
  openBody();
  click(u"calendar-hide-all"_s);
  settle();
  EXPECT_EQ(shownToast(), u"Couldn't change settings"_s);
}

TEST_F(CalendarFilterSheetTest, TheSearchFieldShowsFromNineLiveCalendars) {
  struct Case {
    int live;
    int archived;
    bool search;
  };
  for (const Case& c : {Case{8, 0, false}, Case{9, 0, true}, Case{8, 3, false}}) {
    std::vector<CalendarSpec> specs;
    for (int i = 0; i < c.live + c.archived; ++i) specs.push_back({.id = i + 1, .archived = i >= c.live});
    serveCalendars(specs);
    startCalendar();
    openBody();
    EXPECT_EQ(shown(u"calendar-filter-search"_s), c.search) << c.live << " " << c.archived;
    EXPECT_FALSE(shown(u"calendar-row-%1"_s.arg(c.live + 1))) << "archived calendars are never listed";
  }
}

TEST_F(CalendarFilterSheetTest, CalendarsAreGroupedByOwnerAndManagersSeeTheScopeRow) {
  serveCalendars({{.id = 1, .name = "Church", .ownerType = "WORKSPACE"},
                  {.id = 2, .name = "Choir", .ownerType = "MINISTRY"},
                  {.id = 3, .name = "Youth", .ownerType = "GROUP"},
                  {.id = 4, .name = "Other", .ownerType = ""}});
  startCalendar({u"calendar:calendar:manage"_s});
  openBody();
  auto sectionOf = [this](const QString& row) -> QString {
    QWidget* w = find(row);
    const int y = w ? w->mapTo(window_.get(), QPoint(0, 0)).y() : -1;
    QString best;
    int bestY = -1;
    for (const char* s : {"shared", "ministries", "groups"}) {
      QWidget* caption = find(u"calendar-filter-section-"_s + QString::fromLatin1(s));
      if (!caption) continue;
      const int cy = caption->mapTo(window_.get(), QPoint(0, 0)).y();
      if (cy < y && cy > bestY) {
        best = QString::fromLatin1(s);
        bestY = cy;
      }
    }
    return best;
  };
  EXPECT_EQ(sectionOf(u"calendar-row-1"_s), u"shared"_s);
  EXPECT_EQ(sectionOf(u"calendar-row-4"_s), u"shared"_s);
  EXPECT_EQ(sectionOf(u"calendar-row-2"_s), u"ministries"_s);
  EXPECT_EQ(sectionOf(u"calendar-row-3"_s), u"groups"_s);
  ASSERT_TRUE(shown(u"calendar-scope-all"_s));
  click(u"calendar-scope-all"_s);
  EXPECT_FALSE(container_->read(calendarShowAllControllerProvider));
  click(u"calendar-sync-row"_s);
  EXPECT_EQ(syncOpened_, 1);
}

TEST_F(CalendarFilterSheetTest, WithoutTheManagePermissionThereIsNoScopeRow) {
  serveCalendars({{.id = 1, .name = "Church"}});
  startCalendar({u"calendar:event:create"_s});
  openBody();
  EXPECT_FALSE(shown(u"calendar-scope-all"_s));
}

TEST_F(CalendarFilterSheetTest, PaletteAndHexText) {
  const QList<QColor> light = calendarAccentPalette(false);
  const QList<QColor> dark = calendarAccentPalette(true);
  ASSERT_EQ(light.size(), 12);
  EXPECT_EQ(calendarColorToHex(light[0]), u"#E9152D"_s);
  EXPECT_EQ(calendarColorToHex(dark[0]), u"#FF6165"_s);
  EXPECT_EQ(calendarColorToHex(light[7]), u"#1E6EF4"_s);
  EXPECT_EQ(calendarColorToHex(dark[7]), u"#5CB8FF"_s);
  EXPECT_EQ(calendarColorToHex(light[11]), u"#956D51"_s);
  EXPECT_EQ(calendarColorToHex(QColor::fromRgba(0x800A0B0C)), u"#0A0B0C"_s);
  for (const QColor& c : light + dark) EXPECT_EQ(c.alpha(), 255);
}

TEST_F(CalendarFilterSheetTest, TheSwatchMarkFollowsTheThemeAndAPickSendsThatThemesText) {
  struct Case {
    bool dark;
    const char* override;
    int markedSwatch;  // -1: none
    bool defaultMarked;
  };
  const Case cases[] = {{false, "#1E6EF4", 7, false},
                        {true, "#1E6EF4", -1, false},
                        {false, nullptr, -1, true},
                        {true, nullptr, -1, true}};
  for (const Case& c : cases) {
    setApplicationTheme(c.dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    serveCalendars({{.id = 1, .name = "Worship", .colorOverride = c.override}});
    serveSettings(1, true);
    startCalendar();
    openBody();
    showCalendarColorSheet(*container_, find(u"calendar-filter-sheet"_s), 1);
    settle();
    auto* sheet = find<CalendarColorBody>(u"calendar-color-sheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->markedSwatch(), c.markedSwatch) << c.dark << " " << (c.override ? c.override : "none");
    EXPECT_EQ(sheet->defaultMarked(), c.defaultMarked) << c.dark;
    // A reader hears the twelve colours and the default as one choice, the marked one chosen (none when the
    // override is no colour of this theme's palette).
    const QStringList read = testing::toggleReadings(sheet);
    QStringList chosen;
    for (const QString& line : read)
      if (line.endsWith(u"(radio button, on)"_s)) chosen.append(line);
    EXPECT_EQ(read.size(), 13) << read.join(u" | "_s).toStdString();
    const QString markedKey = c.markedSwatch >= 0
                                  ? u"calendar-color-swatch-"_s + QString::number(c.markedSwatch)
                                  : u"calendar-color-default"_s;
    const bool anyMarked = c.markedSwatch >= 0 || c.defaultMarked;
    EXPECT_EQ(chosen, anyMarked ? QStringList{find(markedKey)->accessibleName() + u" (radio button, on)"_s}
                                : QStringList())
        << c.dark;
    click(u"calendar-color-swatch-0"_s);
    settle();
    EXPECT_EQ(lastBody(u"PATCH /api/v1/calendars/1/settings"_s).value("colorOverride", ""),
              c.dark ? "#FF6165" : "#E9152D");
    EXPECT_EQ(calendar(1)->colorOverride, std::optional<QString>(c.dark ? u"#FF6165"_s : u"#E9152D"_s));
  }
  setApplicationTheme(HalvorenTheme::light());
}

TEST_F(CalendarFilterSheetTest, TheDefaultColorSendsAnEmptyTextAndARefusalIsToldAfterTheSheetClosed) {
  serveCalendars({{.id = 1, .name = "Worship", .colorOverride = "#008932"}});
  serveSettings(1, false);
  startCalendar();
  openBody();
  showCalendarColorSheet(*container_, find(u"calendar-filter-sheet"_s), 1);
  settle();
  click(u"calendar-color-default"_s);
  settle();
  EXPECT_EQ(lastBody(u"PATCH /api/v1/calendars/1/settings"_s).value("colorOverride", "x"), "");
  EXPECT_FALSE(shown(u"calendar-color-sheet"_s));
  EXPECT_EQ(shownToast(), u"Couldn't change settings"_s);
  EXPECT_EQ(calendar(1)->colorOverride, std::optional<QString>(u"#008932"_s));
}

TEST_F(CalendarFilterSheetTest, TheColorSheetOfACalendarNotListedIsEmpty) {
  serveCalendars({{.id = 1, .name = "Worship"}});
  startCalendar();
  openBody();
  showCalendarColorSheet(*container_, find(u"calendar-filter-sheet"_s), 99);
  settle();
  EXPECT_FALSE(shown(u"calendar-color-default"_s));
}

}  // namespace
}  // namespace halvoren
