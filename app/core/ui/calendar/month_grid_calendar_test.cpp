#include "app/core/ui/calendar/month_grid_calendar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/time/calendar.h"
#include "foundation/time/time_testing.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

void expectConsecutive(const QList<QDate>& days) {
  ASSERT_EQ(days.size(), 42);
  for (int i = 1; i < days.size(); ++i) {
    EXPECT_EQ(days[i - 1].daysTo(days[i]), 1)
        << "cell " << i << ": " << days[i].toString(Qt::ISODate).toStdString();
  }
}

TEST(MonthGridDaysTest, StartsOnTheMondayOnOrBeforeTheFirst) {
  struct Case {
    QDate anyDayOfMonth;
    QDate firstCell;
    const char* why;
  };
  const Case cases[] = {
      {QDate(2024, 4, 17), QDate(2024, 4, 1), "April 2024 starts on a Monday: the 1st is the first cell"},
      {QDate(2024, 9, 30), QDate(2024, 8, 26), "September 2024 starts on a Sunday: six days of August first"},
      {QDate(2024, 3, 1), QDate(2024, 2, 26), "March 2024 starts on a Friday"},
      {QDate(2021, 2, 10), QDate(2021, 2, 1), "February 2021 fits in four weeks and still gets six rows"},
  };
  for (const auto& c : cases) {
    const QList<QDate> days = monthGridDays(c.anyDayOfMonth);
    EXPECT_EQ(days.front(), c.firstCell) << c.why;
    EXPECT_EQ(days.front().dayOfWeek(), Qt::Monday) << c.why;
    expectConsecutive(days);
  }
}

TEST(MonthGridDaysTest, FortyTwoDistinctDaysAcrossADaylightSavingChange) {
  struct Zone {
    const char* id;
    DateTime moment;  // in the month of a change
    QDate change;
  };
  const Zone zones[] = {
      {"Europe/Berlin", DateTime::utc(2024, 3, 20, 12), QDate(2024, 3, 31)},    // spring forward at 02:00
      {"Europe/Berlin", DateTime::utc(2024, 10, 20, 12), QDate(2024, 10, 27)},  // fall back at 03:00
      {"America/Sao_Paulo", DateTime::utc(2018, 11, 10, 12),
       QDate(2018, 11, 4)},  // midnight itself is skipped
  };
  for (const auto& z : zones) {
    foundation::ScopedTimeZone zone(z.id);
    foundation::FakeClock clock(z.moment);
    QWidget window;
    setWidgetClock(&window, &clock);
    setTheme(&window, HalvorenTheme::light());
    auto* grid = new MonthGridCalendar(&window);
    grid->setMonth(z.moment);
    expectConsecutive(grid->days());
    EXPECT_TRUE(grid->days().contains(z.change)) << z.id;
    EXPECT_EQ(QSet<QDate>(grid->days().begin(), grid->days().end()).size(), 42) << z.id;
    // The first instant of the change day, whatever the hour, is keyed by that day, and so is its last hour.
    EXPECT_EQ(monthGridDayKey(foundation::startOfLocalDay(z.change)), z.change) << z.id;
    EXPECT_EQ(monthGridDayKey(foundation::startOfLocalDay(z.change.addDays(1)) - std::chrono::hours(1)),
              z.change)
        << z.id;
  }
}

TEST(MonthGridDayKeyTest, ReadsTheMomentInLocalTime) {
  foundation::ScopedTimeZone zone("Asia/Tokyo");
  EXPECT_EQ(monthGridDayKey(DateTime::utc(2024, 5, 31, 20)), QDate(2024, 6, 1))
      << "20:00 UTC is 05:00 next day in Tokyo";
  EXPECT_EQ(monthGridDayKey(DateTime::local(2024, 5, 31, 23, 59)), QDate(2024, 5, 31));
}

TEST(MonthGridTodayPillTest, ShownUnlessTodayIsSelectedInTheCurrentMonth) {
  const QDate today(2024, 5, 15);
  EXPECT_FALSE(monthGridShowsTodayPill(QDate(2024, 5, 1), today, today));
  EXPECT_TRUE(monthGridShowsTodayPill(QDate(2024, 5, 1), QDate(2024, 5, 16), today))
      << "another day selected";
  EXPECT_TRUE(monthGridShowsTodayPill(QDate(2024, 6, 1), today, today)) << "another month shown";
  EXPECT_TRUE(monthGridShowsTodayPill(QDate(2023, 5, 1), today, today)) << "same month of another year";
}

TEST(MonthGridTextsTest, TitleAndWeekdaysFollowTheLocale) {
  EXPECT_EQ(monthGridTitle(QDate(2024, 1, 9), QStringLiteral("en")), QStringLiteral("January 2024"));
  EXPECT_TRUE(
      monthGridTitle(QDate(2024, 1, 9), QStringLiteral("ru")).startsWith(QStringLiteral("Январь 2024")))
      << monthGridTitle(QDate(2024, 1, 9), QStringLiteral("ru")).toStdString();
  const QStringList en = monthGridWeekdayNames(QStringLiteral("en"));
  EXPECT_EQ(en.front(), QStringLiteral("MON"));
  EXPECT_EQ(en.back(), QStringLiteral("SUN"));
  const QStringList ru = monthGridWeekdayNames(QStringLiteral("ru"));
  EXPECT_EQ(ru.front(), QStringLiteral("ПН"));
  EXPECT_EQ(ru.back(), QStringLiteral("ВС"));
}

class MonthGridWidgetTest : public ::testing::Test {
 protected:
  MonthGridWidgetTest() {
    setWidgetClock(&window_, &clock_);
    setTheme(&window_, HalvorenTheme::light());
    grid_ = new MonthGridCalendar(&window_);
    grid_->setGeometry(QRect(QPoint(), grid_->sizeHint()));
    window_.resize(grid_->size());
  }

  foundation::FakeClock clock_{DateTime::local(2024, 5, 15, 10)};
  QWidget window_;
  MonthGridCalendar* grid_ = nullptr;
};

TEST_F(MonthGridWidgetTest, AsksForMarkersOncePerCellAndDrawsAtMostTheMaximum) {
  int asked = 0;
  const QList<QColor> six = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
  grid_->setMarkersForDay(
      [&](QDate day) {
        ++asked;
        return day == QDate(2024, 5, 20) ? six : QList<QColor>{};
      },
      {});
  EXPECT_EQ(asked, 42);
  const int cell = static_cast<int>(grid_->days().indexOf(QDate(2024, 5, 20)));
  EXPECT_EQ(grid_->markersShown(cell), six.mid(0, 4));
  EXPECT_TRUE(grid_->markersShown(cell + 1).isEmpty());
  EXPECT_EQ(grid_->cellRect(0).height(), grid_->cellRect(cell).height())
      << "rows keep one height with or without markers";
}

TEST_F(MonthGridWidgetTest, TapsReachTheirCallbacks) {
  window_.show();
  QList<QDate> tapped;
  int previous = 0;
  int next = 0;
  grid_->setOnDaySelected([&](QDate day) { tapped << day; });
  grid_->setOnPreviousMonth([&] { ++previous; });
  grid_->setOnNextMonth([&] { ++next; });
  const int cell = 2;  // 1 May 2024 is a Wednesday: the third cell
  QTest::mouseClick(grid_, Qt::LeftButton, {}, grid_->cellRect(cell).center().toPoint());
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped.front(), QDate(2024, 5, 1));
  QTest::mouseClick(window_.findChild<TapTarget*>(QStringLiteral("month-grid-prev")), Qt::LeftButton);
  QTest::mouseClick(window_.findChild<TapTarget*>(QStringLiteral("month-grid-next")), Qt::LeftButton);
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(next, 1);
}

TEST_F(MonthGridWidgetTest, TodayPillNeedsACallbackAndHidesOnTodayInItsMonth) {
  window_.show();
  grid_->setSelectedDay(DateTime::local(2024, 5, 15, 18));
  EXPECT_FALSE(grid_->isTodayPillShown()) << "no callback, no pill";
  int todays = 0;
  grid_->setOnToday([&] { ++todays; }, QStringLiteral("Today"));
  auto* pill = window_.findChild<TapTarget*>(QStringLiteral("month-grid-today"));
  EXPECT_FALSE(pill->isVisible()) << "today is selected in the current month";
  grid_->setSelectedDay(DateTime::local(2024, 5, 16));
  EXPECT_TRUE(pill->isVisible());
  QTest::mouseClick(pill, Qt::LeftButton);
  EXPECT_EQ(todays, 1);

  // Today is read again at every rebuild: after midnight the 16th is today.
  clock_.advance(std::chrono::minutes(14 * 60 + 5));
  grid_->setSelectedDay(DateTime::local(2024, 5, 16, 9));
  EXPECT_EQ(grid_->today(), QDate(2024, 5, 16));
  EXPECT_FALSE(pill->isVisible());
}

// By keyboard alone the days are one Tab stop, which a reader hears as a list named by its month: each day the
// arrows reach is said by its date, "Today" for today and what the screen says of it; Return picks the day
// the keyboard is on, and past the weeks shown an arrow picks the day it reaches, so that its month shows.
TEST_F(MonthGridWidgetTest, TheArrowsWalkTheDaysAReaderHearsThemAndReturnPicksOne) {
  struct Case {
    const char* locale;
    QString title;
    QStringList heard;  // on focus, then after Right, Down, Left
  };
  const Case cases[] = {
      {"en",
       u"May 2024"_s,
       {u"Wednesday, May 15, 2024, Today"_s, u"Thursday, May 16, 2024, 2 events"_s,
        u"Thursday, May 23, 2024"_s, u"Wednesday, May 22, 2024"_s}},
      {"ru",
       u"Май 2024"_s,
       {u"среда, 15 мая 2024 г., Сегодня"_s, u"четверг, 16 мая 2024 г., 2 события"_s,
        u"четверг, 23 мая 2024 г."_s, u"среда, 22 мая 2024 г."_s}},
  };
  window_.show();
  QApplication::setActiveWindow(&window_);
  // ICU joins the year and its "г." with a no-break space, which a reader says as any space.
  const auto spoken = [](QStringList names) {
    for (QString& name : names) {
      for (QChar& c : name)
        if (c.isSpace()) c = u' ';
    }
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const bool ru = QLatin1String(c.locale) == QLatin1String("ru");
    QList<QDate> picked;
    grid_->setLocaleName(QString::fromLatin1(c.locale));
    grid_->setSelectedDay(DateTime::local(2024, 5, 15, 9));
    grid_->setOnToday([] {}, ru ? u"Сегодня"_s : u"Today"_s);
    grid_->setMarkersForDay({}, [ru](QDate day) {
      if (day != QDate(2024, 5, 16)) return QString();
      return ru ? u"2 события"_s : u"2 events"_s;
    });
    grid_->setOnDaySelected([&](QDate day) { picked << day; });
    EXPECT_EQ(tabStopsIn(&window_).count(grid_), 1) << "the days are one Tab stop";
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid_);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name).left(c.title.size()), c.title);

    grid_->clearFocus();  // the window gave it to its one Tab stop as it showed
    testing::AccessibleEventRecorder heard;
    grid_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid_->hasFocus());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) QTest::keyClick(grid_, key);
    EXPECT_EQ(spoken(heard.names(QAccessible::Focus)), c.heard);
    QAccessibleInterface* focused = list->focusChild();
    ASSERT_NE(focused, nullptr) << "the keyboard's day is the list's focused item";
    EXPECT_EQ(spoken({focused->text(QAccessible::Name)}), QStringList{c.heard.last()});
    EXPECT_EQ(focused->role(), QAccessible::ListItem);
    QTest::keyClick(grid_, Qt::Key_Return);
    EXPECT_EQ(picked, QList<QDate>{QDate(2024, 5, 22)}) << "Return picks the day the keyboard is on";

    // 9 June is the last day shown with May: Right from it picks the 10th, whose month the screen brings.
    picked.clear();
    grid_->setSelectedDay(DateTime::local(2024, 6, 9, 9));
    QTest::keyClick(grid_, Qt::Key_Right);
    EXPECT_EQ(picked, QList<QDate>{QDate(2024, 6, 10)});
    grid_->clearFocus();
  }
}

}  // namespace
}  // namespace halvoren
