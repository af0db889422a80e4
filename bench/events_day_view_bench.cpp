// The day view of an event's programme (ScheduleDayView in a scroll area) on a 700 × 480 window, offscreen,
// today, with 10 and with 200 sessions laid out in 6 parallel tracks (time slots alternate between six
// seminars that take sign-ups, which form a choice slot of cards, and six free sessions, which are rows):
// - before the day starts, scrolled 40 px at a time down and back, each step painted: the median step;
// - the clock's minute tick with the now line inside a running entry (the line glides, the rows and slots
//   that did not change keep their widgets), the events it posts handled and what changed painted: the
//   median tick.
// Target (bench/references/bench_events_day_view.json): both at 200 sessions at most 1.3x those at 10, in one
// run; the ratios are also printed.

#include "app/core/motion/widget_clock.h"
#include "app/features/events/presentation/day_view/schedule_day_view.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

using halvoren::bench::median;
using halvoren::bench::showAndExpose;

using namespace halvoren;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr QSize kWindow{700, 480};
constexpr int kTracks = 6;
constexpr int kStep = 40;

foundation::DateTime dayAt(int minutes) {
  return foundation::DateTime::local(2026, 3, 10, 8).addMicroseconds(qint64(minutes) * 60'000'000);
}

EventSchedule scheduleOf(int count) {
  static const QStringList titles{u"Молитва и пост"_s,    u"Leading small groups"_s,
                                  u"Семейные ценности"_s, u"Worship in the local church"_s,
                                  u"Служение детям"_s,    u"Youth and media"_s};
  EventSchedule schedule;
  for (int t = 0; t < kTracks; ++t) {
    schedule.tracks.append({.id = 1 + t, .title = u"Track "_s + QString::number(t + 1), .sortOrder = t});
    schedule.locations.append({.id = 1 + t, .name = u"Hall "_s + QString::number(t + 1)});
  }
  for (int i = 0; i < count; ++i) {
    const int slot = i / kTracks;
    EventSession s;
    s.id = 1000 + i;
    s.trackId = 1 + i % kTracks;
    s.effectiveLocationId = 1 + i % kTracks;
    s.title = titles[i % titles.size()] + u" "_s + QString::number(i);
    s.type = slot % 2 ? u"BREAK"_s : u"SEMINAR"_s;
    s.startsAt = dayAt(slot * 30);
    s.endsAt = dayAt(slot * 30 + 25);
    s.requiresRegistration = slot % 2 == 0;
    s.registrationOpen = s.requiresRegistration;
    if (s.requiresRegistration) {
      s.capacity = 40;
      s.seatsLeft = 1 + i % 12;
    }
    s.hasMaterials = i % 3 == 0;
    schedule.sessions.append(s);
  }
  return schedule;
}

struct Figures {
  double scrollNs = 0;
  double tickNs = 0;
};

std::map<int, Figures> figures;

const Figures& measure(int count) {
  auto found = figures.find(count);
  if (found != figures.end()) return found->second;
  Figures out;
  {
    foundation::FakeClock clock;
    foundation::ProviderContainer container;
    QWidget window;
    setWidgetClock(&window, &clock);
    window.resize(kWindow);
    auto* area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    area->setGeometry(window.rect());
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* view = new ScheduleDayView(container, 7, page);
    column->addWidget(view);
    area->setWidget(page);

    const EventSchedule schedule = scheduleOf(count);
    const int timeSlots = (count + kTracks - 1) / kTracks;
    // Inside the running free sessions of the middle of the day, a few minutes after they started.
    int nowMinutes = (timeSlots / 2) * 30 + 3;
    if ((timeSlots / 2) % 2 == 0) nowMinutes += 30;
    ScheduleDayView::Input input;
    input.day = {foundation::DateTime::local(2026, 3, 10)};
    input.schedule = schedule;
    input.entries = scheduleDayEntries(schedule, input.day.date);
    // Scrolling is measured before the day starts (the line at the top, nothing tinted yet), so that a screen
    // of either day holds the same mix of slots and rows.
    input.now = dayAt(-30);
    input.isToday = true;
    view->setInput(input);
    showAndExpose(window);
    clock.advance(1s);
    QScrollBar* bar = area->verticalScrollBar();
    // A layout pass that brings blocks into the window asks for another: steps are measured on a laid-out day
    // (the scroll range the same for two rounds in a row).
    for (int settled = 0, last = -1, round = 0; settled < 2 && round < 50; ++round) {
      QCoreApplication::processEvents();
      settled = bar->maximum() == last ? settled + 1 : 0;
      last = bar->maximum();
    }
    area->viewport()->repaint();

    std::vector<double> steps;
    int direction = 1;
    for (int i = 0; i < 60; ++i) {
      if (bar->value() + direction * kStep > bar->maximum() || bar->value() + direction * kStep < 0)
        direction = -direction;
      const auto start = SteadyClock::now();
      bar->setValue(bar->value() + direction * kStep);
      area->viewport()->repaint();
      steps.push_back(double(std::chrono::nanoseconds(SteadyClock::now() - start).count()));
    }
    out.scrollNs = median(steps);

    // As on the page: the line inside a running entry, scrolled into view, where its glide is painted.
    view->setNow(dayAt(nowMinutes), true);
    clock.advance(400ms);
    QCoreApplication::processEvents();
    view->scrollToNowLine();
    clock.advance(400ms);
    QCoreApplication::processEvents();
    area->viewport()->repaint();
    std::vector<double> ticks;
    for (int minute = 1; minute <= 20; ++minute) {
      const auto start = SteadyClock::now();
      view->setNow(dayAt(nowMinutes + minute % 20), true);
      clock.advance(300ms);
      QCoreApplication::processEvents();
      ticks.push_back(double(std::chrono::nanoseconds(SteadyClock::now() - start).count()));
    }
    out.tickNs = median(ticks);
  }
  return figures.emplace(count, out).first->second;
}

void report() {
  static bool printed = false;
  if (printed || figures.size() < 2) return;
  printed = true;
  const Figures& small = figures.at(10);
  const Figures& large = figures.at(200);
  std::printf("day view, 200 vs 10 sessions: scroll step %.2fx, minute tick %.2fx (target <= 1.3x)\n",
              large.scrollNs / small.scrollNs, large.tickNs / small.tickNs);
}

void BM_EventsDayViewScrollStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).scrollNs / 1e9);
}
BENCHMARK(BM_EventsDayViewScrollStep)
    ->Arg(10)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_EventsDayViewMinuteTick(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).tickNs / 1e9);
  report();
}
BENCHMARK(BM_EventsDayViewMinuteTick)
    ->Arg(10)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
