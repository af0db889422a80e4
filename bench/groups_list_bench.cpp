// The own-groups list (GroupListRows in the kit's VirtualListView, its rows chosen by GroupsOwnRows) on a
// 1280 × 800 window, offscreen, with 40 and with 2,000 groups of both languages (every fourth pinned, up to
// three leaders, schedules, addresses, two districts and two metro stations):
// - scrolled a page at a time from the top, each step laid out and painted: the median step;
// - a change of the filter as the user makes it — a search text typed a letter at a time and cleared, a
//   district and a metro station chosen and cleared, each leaving at least a screenful of rows — the rows
//   chosen again, handed to the list, laid out and painted: the median change.
// Target (bench/references/bench_groups_list.json): both at 2,000 at most 1.3x those at 40, in one run. The
// bundled fonts are registered first, as the app does at start.

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/groups_own_rows.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask_queue.h"

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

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
using Clock = std::chrono::steady_clock;

constexpr QSize kWindow{1280, 800};

QList<SmallGroupPtr> groupsOf(int count) {
  static const QStringList names{u"Молодёжь"_s, u"Alpha"_s, u"Семьи"_s,   u"Grace"_s, u"Студенты"_s,
                                 u"Hope"_s,     u"Альфа"_s, u"Worship"_s, u"Вера"_s,  u"Bible study"_s};
  static const QStringList streets{u"ул. Ленина"_s, u"Main street"_s, u"пр. Мира"_s, u"Oak avenue"_s};
  static const QStringList leaders{u"Анна"_s, u"Boris"_s, u"Вера"_s, u"David"_s, u"Ольга"_s};
  QList<SmallGroupPtr> groups;
  groups.reserve(count);
  for (int i = 0; i < count; ++i) {
    SmallGroup g;
    g.id = 100 + i;
    // Every name has the word the filter types, so that the list stays a screenful at both sizes: the
    // comparison is of the filtering, not of how many rows are left to paint.
    g.name = names[i % names.size()] + u" group "_s + QString::number(i);
    if (i % 5 != 4) g.address = streets[i % streets.size()] + u", "_s + QString::number(i % 90 + 1);
    g.districtId = i % 2;
    g.districtName = u"District "_s + QString::number(i % 2);
    g.nearestStationId = i % 10 ? 1 : 2;
    g.nearestStationName = i % 10 ? u"Арбатская"_s : u"Kievskaya"_s;
    g.dayOfWeek = i % 7 + 1;
    if (i % 3) g.meetingTime = u"19:00"_s;
    g.memberCount = 5 + i % 30;
    g.isPinned = i % 4 == 0;
    g.viewerRole = i % 2 ? GroupViewerRole::admin : GroupViewerRole::member;
    for (int l = 0; l < i % 4; ++l) g.leaders.append({.userId = 10 + l, .firstName = leaders[(i + l) % 5]});
    groups.append(std::make_shared<const SmallGroup>(g));
  }
  return groups;
}

struct Figures {
  double scrollNs = 0;
  double filterNs = 0;
};

std::map<int, Figures> figures;

const Figures& measure(int count) {
  auto found = figures.find(count);
  if (found != figures.end()) return found->second;
  Figures out;
  {
    foundation::FakeClock clock;
    QWidget window;
    setWidgetClock(&window, &clock);
    window.resize(kWindow);
    GroupsOwnRows own;
    own.setGroups(groupsOf(count), {.canManage = true, .pendingGroupIds = {101, 105}});
    GroupListRows rows;
    rows.setRows(own.rowsFor({}, QString()));
    auto* list = new VirtualListView(&window);
    list->setModel(&rows);
    list->setGeometry(window.rect());
    showAndExpose(window);
    list->layoutNow();
    list->viewport()->repaint();

    std::vector<double> steps;
    const double page = list->viewport()->height();
    for (int i = 0; i < 50 && list->scrollOffset() < list->maxScrollOffset(); ++i) {
      const auto start = Clock::now();
      list->jumpToOffset(list->scrollOffset() + page);
      list->layoutNow();
      list->viewport()->repaint();
      steps.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    }
    out.scrollNs = median(steps);

    list->jumpToOffset(0);
    struct Filter {
      GroupsFilterSelection selection;
      QString text;
    };
    const std::vector<Filter> filters{{{}, u"g"_s},
                                      {{}, u"gr"_s},
                                      {{}, u"gro"_s},
                                      {{}, u"grou"_s},
                                      {{}, u"group"_s},
                                      {{}, u"grou"_s},
                                      {{}, QString()},
                                      {{.districtId = 0}, QString()},
                                      {{.districtId = 0, .metroStationId = 1}, QString()},
                                      {{.metroStationId = 1}, QString()},
                                      {{}, QString()}};
    std::vector<double> changes;
    for (int round = 0; round < 40; ++round) {
      const Filter& f = filters[size_t(round) % filters.size()];
      const auto start = Clock::now();
      rows.setRows(own.rowsFor(f.selection, f.text));
      list->layoutNow();
      list->viewport()->repaint();
      changes.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    }
    out.filterNs = median(changes);
    list->setModel(nullptr);
    delete list;
  }
  return figures.emplace(count, out).first->second;
}

void BM_GroupsScrollStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).scrollNs / 1e9);
}
BENCHMARK(BM_GroupsScrollStep)
    ->Arg(40)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GroupsFilterChange(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).filterNs / 1e9);
}
BENCHMARK(BM_GroupsFilterChange)
    ->Arg(40)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
