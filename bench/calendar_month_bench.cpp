// The month view of the calendar (MonthGridCalendar as the module screen feeds it) on a 720 × 560 widget,
// offscreen, with 600 and with 6,000 occurrences of one month spread over 8 calendars: timed, a rebuild as the
// screen makes one when the month's occurrences arrive — the occurrences of enabled calendars kept, folded under
// their day keys (some span two days, some several), the grid handed its markers and painted. The figure is the
// cost of one occurrence: the median rebuild of the month less that of its first half, divided by the occurrences
// of its second half. What a rebuild pays whatever the month holds is on both sides and cancels: the grid's
// repaint (an empty month's rebuild) and the dots, at most a few a day, which every day already has with half of
// either month. Left in, as a rebuild divided by the month's occurrences, they were most of the figure of a small
// month, which then read over 10 times that of a large one, and the target held only against a twenty-fold
// slowdown. The months are rebuilt on one grid in blocks taken in turn, so that the machine's load falls on all of
// them alike.
// Target (bench/references/bench_calendar_month.json): the cost of an occurrence at 6,000 at most 1.6x that at
// 600, in one run; it reads 1.15 to 1.5, and the blocks are short so that a drift of the load cannot favour one.
// Counter rebuild_us: the whole month's median rebuild.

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
#include <optional>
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

constexpr int kCounts[] = {600, 6000};

struct Figures {
  std::map<int, double> perOccurrenceNs;
  std::map<int, double> rebuildNs;
};

const Figures& measure() {
  static std::optional<Figures> figures;
  if (figures) return *figures;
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

  const CalendarsById byId = calendarsById(calendars());
  QSet<qint64> enabled;
  for (int i = 0; i < kCalendars - 1; ++i) enabled.insert(10 + i);  // one calendar switched off
  const auto rebuild = [&](const QList<CalendarOccurrence>& month) {
    const auto start = Clock::now();
    const CalendarOccurrencesByDay byDay =
        foldCalendarOccurrencesByDay(visibleCalendarOccurrences(month, enabled));
    grid->setMarkersForDay([byDay, byId](QDate day) { return calendarDayDots(byDay, day, byId); }, {});
    grid->repaint();
    return double(std::chrono::nanoseconds(Clock::now() - start).count());
  };

  // Each month and its first half (the first occurrences of the same list).
  std::map<int, QList<CalendarOccurrence>> months;
  for (int count : kCounts) {
    months[count] = occurrences(count);
    months[count / 2] = occurrences(count / 2);
  }
  // Blocks of rounds of one month each, the months in turn: a rebuild right after another month's pays for
  // the change as well, so the first of each block is not timed.
  std::map<int, std::vector<double>> rebuilds;
  for (int block = 0; block < 16; ++block) {
    for (const auto& [count, month] : months) {
      rebuild(month);
      for (int round = 0; round < 10; ++round) rebuilds[count].push_back(rebuild(month));
    }
  }
  Figures out;
  for (int count : kCounts) {
    const double whole = median(rebuilds[count]);
    out.rebuildNs[count] = whole;
    out.perOccurrenceNs[count] = (whole - median(rebuilds[count / 2])) / (count - count / 2);
  }
  figures = out;
  return *figures;
}

void BM_CalendarMonthPerOccurrence(benchmark::State& state) {
  const Figures& figures = measure();
  for (auto _ : state) state.SetIterationTime(figures.perOccurrenceNs.at(int(state.range(0))) / 1e9);
  state.counters["rebuild_us"] = figures.rebuildNs.at(int(state.range(0))) / 1e3;
}
BENCHMARK(BM_CalendarMonthPerOccurrence)
    ->Arg(600)
    ->Arg(6000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);

}  // namespace
