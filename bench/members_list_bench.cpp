// The members list (MemberListRows in the kit's VirtualListView) on a 1280 × 800 window, offscreen, with 100
// and with 5,000 members of both languages, every third with an additional role:
// - scrolled a page at a time from the top, each step laid out and painted: the median step;
// - an update as a synchronisation brings it: the same members with one of them changed, handed to the rows,
//   laid out and painted: the median update.
// Target (bench/references/bench_members_list.json): the scroll step at 5,000 at most 1.3x that at 100, in one
// run. The update compares every member with the one it replaces, so it grows with the list; its figures are
// printed without a target. The bundled fonts are registered first, as the app does at start.

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/membership/presentation/member_list_rows.h"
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

QList<api::WorkspaceMemberResponse> directory(int count) {
  static const QStringList firstNames{u"Анна"_s,  u"Иван"_s,  u"Пётр"_s,  u"Мария"_s, u"David"_s,
                                      u"Sarah"_s, u"Ольга"_s, u"James"_s, u"Елена"_s, u"Grace"_s};
  static const QStringList lastNames{u"Иванова"_s,  u"Петров"_s, u"Smith"_s,  u"Кузнецов"_s, u"Lee"_s,
                                     u"Смирнова"_s, u"Brown"_s,  u"Волков"_s, u"Miller"_s,   u"Орлова"_s};
  static const QStringList statuses{u"MEMBER"_s, u"ATTENDEE"_s, u"GUEST"_s, u"ORG_STAFF"_s};
  QList<api::WorkspaceMemberResponse> members;
  members.reserve(count);
  for (int i = 0; i < count; ++i) {
    api::WorkspaceMemberResponse m;
    m.userId = 1000 + i;
    m.firstName = firstNames[i % firstNames.size()];
    m.lastName = lastNames[(i / 10) % lastNames.size()] + u' ' + QString::number(i);
    m.phone = u"+7999"_s + QString::number(1000000 + i);
    m.status = statuses[i % statuses.size()];
    m.role.id = 13;
    m.role.name = u"Member"_s;
    if (i % 3 == 0) {
      api::WorkspaceRoleResponse role;
      role.id = 20 + i % 4;
      role.name = i % 2 ? u"Хор"_s : u"Deacon"_s;
      m.additionalRoles.append(role);
    }
    members.append(m);
  }
  return members;
}

struct Figures {
  double scrollNs = 0;
  double updateNs = 0;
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
    QList<api::WorkspaceMemberResponse> members = directory(count);
    MemberListRows rows;
    rows.setActions({.accept = true, .edit = true});
    rows.setMembers(members);
    auto* list = new VirtualListView(&window);
    list->setModel(&rows);
    list->setGeometry(window.rect());
    showAndExpose(window);
    list->layoutNow();
    list->viewport()->repaint();

    std::vector<double> steps;
    const double page = list->viewport()->height();
    // At most 50 pages: the steps near the top are what a user scrolls, and the two runs stay comparable.
    for (int i = 0; i < 50 && list->scrollOffset() < list->maxScrollOffset(); ++i) {
      const auto start = Clock::now();
      list->jumpToOffset(list->scrollOffset() + page);
      list->layoutNow();
      list->viewport()->repaint();
      steps.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    }
    out.scrollNs = median(steps);

    list->jumpToOffset(0);
    std::vector<double> updates;
    for (int round = 0; round < 40; ++round) {
      members[round % 10].displayTitle = u"Choir lead "_s + QString::number(round);
      const auto start = Clock::now();
      rows.setMembers(members);
      list->layoutNow();
      list->viewport()->repaint();
      updates.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    }
    out.updateNs = median(updates);
    delete list;
  }
  return figures.emplace(count, out).first->second;
}

void BM_MembersScrollStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).scrollNs / 1e9);
}
BENCHMARK(BM_MembersScrollStep)
    ->Arg(100)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MembersUpdate(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).updateNs / 1e9);
}
BENCHMARK(BM_MembersUpdate)
    ->Arg(100)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
