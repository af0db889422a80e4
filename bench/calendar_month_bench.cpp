// The month view of the calendar (MonthGridCalendar as the module screen feeds it) on a 720 × 560 widget,
// offscreen, with 30 and with 600 occurrences of one month spread over 8 calendars: timed, a rebuild as the
// screen makes one when the month's occurrences arrive — the occurrences of enabled calendars kept, folded
// under their day keys (some span two days, some several), the grid handed its markers and painted. The
// median rebuild, divided by the number of occurrences.
// Target (bench/references/bench_calendar_month.json): the cost per occurrence at 600 at most 1.3x that at 30,
// in one run.

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace {

using halvoren::bench::median;
using halvoren::bench::showAndExpose;

using namespace halvoren;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

constexpr int kCalendars = 8;
constexpr QSize kGrid{720, 560};

QList<Calendar> calendars() {
  QList<Calendar> out;
  for (int i = 0; i < kCalendars; ++i) {
    Calendar c;
    c.id = 10 + i;
    c.name = u"Calendar "_s + QString::number(i);
    c.ownerType = i % 2 ? u"GROUP"_s : u"WORKSPACE"_s;
    if (i % 3 == 0) c.colorOverride = u"#3366CC"_s;
    out.append(c);
  }
  return out;
}

// `count` occurrences of March 2027 over the calendars: most within an hour, every seventh past midnight and
// every nineteenth a three-day camp.
QList<CalendarOccurrence> occurrences(int count) {
  QList<CalendarOccurrence> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    CalendarOccurrence o;
    o.occurrenceId = u"o-"_s + QString::number(i);
    o.calendarId = 10 + i % kCalendars;
    o.eventId = 1000 + i;
    o.title = u"Event "_s + QString::number(i);
    const int day = 1 + (i * 7) % 31;
    const int hour = 8 + i % 12;
    o.start = foundation::DateTime::local(2027, 3, day, hour, 0);
    if (i % 19 == 0) {
      o.end = o.start + std::chrono::hours(72);
    } else if (i % 7 == 0) {
      o.end = foundation::DateTime::local(2027, 3, day, 22, 0) + std::chrono::hours(4);
    } else {
      o.end = o.start + std::chrono::hours(1);
    }
    out.append(o);
  }
  return out;
}

std::map<int, double> perOccurrenceNs;

double measure(int count) {
  if (auto found = perOccurrenceNs.find(count); found != perOccurrenceNs.end()) return found->second;
  foundation::FakeClock clock(foundation::DateTime::local(2027, 3, 10, 9, 0));
  QWidget window;
  setWidgetClock(&window, &clock);
  window.resize(kGrid);
  auto* grid = new MonthGridCalendar(&window);
  grid->setGeometry(window.rect());
  grid->setMonth(foundation::DateTime::local(2027, 3, 1));
  grid->setSelectedDay(foundation::DateTime::local(2027, 3, 10));
  grid->setLocaleName(u"en"_s);
  showAndExpose(window);

  const QList<CalendarOccurrence> month = occurrences(count);
  const CalendarsById byId = calendarsById(calendars());
  QSet<qint64> enabled;
  for (int i = 0; i < kCalendars - 1; ++i) enabled.insert(10 + i);  // one calendar switched off

  std::vector<double> rebuilds;
  for (int round = 0; round < 60; ++round) {
    const auto start = Clock::now();
    const CalendarOccurrencesByDay byDay =
        foldCalendarOccurrencesByDay(visibleCalendarOccurrences(month, enabled));
    grid->setMarkersForDay([byDay, byId](QDate day) { return calendarDayDots(byDay, day, byId); });
    grid->repaint();
    rebuilds.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
  }
  return perOccurrenceNs.emplace(count, median(rebuilds) / count).first->second;
}

void BM_CalendarMonthPerOccurrence(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))) / 1e9);
}
BENCHMARK(BM_CalendarMonthPerOccurrence)
    ->Arg(30)
    ->Arg(600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);

}  // namespace
