// The contacts list (ContactListRows in the kit's VirtualListView) on a 1280 × 800 window, offscreen, with
// 100 and with 10,000 contacts of both languages:
// - scrolled a page at a time from the top to the end, each step laid out and painted: the median step;
// - a search keystroke: the query grows by one letter ("и", "ив", "ива", then back), and each change filters
//   the whole book, rebuilds the rows and lays out and paints the list: the median keystroke.
// Each is measured after the same pages were scrolled once untimed.
// Targets (bench/references/bench_contacts_list.json): each median at 10,000 at most 1.3x that at 100, in
// one run. The bundled fonts are registered first, as the app does at start.

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/contacts/application/contacts_view.h"
#include "app/features/contacts/presentation/contact_list_rows.h"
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

QList<Contact> book(int count) {
  static const QStringList firstNames{u"Анна"_s,  u"Иван"_s,  u"Пётр"_s,  u"Мария"_s, u"David"_s,
                                      u"Sarah"_s, u"Ольга"_s, u"James"_s, u"Елена"_s, u"Grace"_s};
  static const QStringList lastNames{u"Иванова"_s,  u"Петров"_s, u"Smith"_s,  u"Кузнецов"_s, u"Lee"_s,
                                     u"Смирнова"_s, u"Brown"_s,  u"Волков"_s, u"Miller"_s,   u"Орлова"_s};
  QList<Contact> contacts;
  contacts.reserve(count);
  for (int i = 0; i < count; ++i) {
    Contact c;
    c.id = i + 1;
    c.userId = 1000 + i;
    c.firstName = firstNames[i % firstNames.size()];
    c.lastName = lastNames[(i / 10) % lastNames.size()] + u' ' + QString::number(i);
    c.phone = u"+7999"_s + QString::number(1000000 + i);
    if (i % 5 == 0) c.title = u"Choir"_s;
    c.isFavorite = i % 50 == 0;
    contacts.append(c);
  }
  return contacts;
}

struct Figures {
  double scrollNs = 0;
  double keystrokeNs = 0;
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
    ContactsViewInputs in;
    in.contacts = book(count);
    in.searchTexts = contactSearchTexts(in.contacts);  // as the screen keeps them while the list stays
    ContactListRows rows;
    rows.setView(contactsView(in));
    auto* list = new VirtualListView(&window);
    list->setModel(&rows);
    list->setGeometry(window.rect());
    showAndExpose(window);
    list->layoutNow();
    list->viewport()->repaint();

    const double page = list->viewport()->height();
    // At most 100 pages: the steps near the top are what a user scrolls, and the two runs stay comparable.
    const auto sweep = [&] {
      std::vector<double> steps;
      for (int i = 0; i < 100 && list->scrollOffset() < list->maxScrollOffset(); ++i) {
        const auto start = Clock::now();
        list->jumpToOffset(list->scrollOffset() + page);
        list->layoutNow();
        list->viewport()->repaint();
        steps.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
      }
      list->jumpToOffset(0);
      list->layoutNow();
      list->viewport()->repaint();
      return steps;
    };
    // One sweep untimed first, over the same pages: the glyphs, the rows' layouts and the painter's caches are
    // then as warm in the short book, measured first, as in the long one. Cold, the short book's few steps paid
    // for the first sight of its glyphs and read 1.5 to 4 times the long one's, so that the target passed a
    // slowdown with the book's size of that much again.
    sweep();
    out.scrollNs = median(sweep());

    const QStringList queries{u"и"_s, u"ив"_s, u"ива"_s, u"ив"_s, u"и"_s, QString()};
    std::vector<double> keys;
    for (int round = 0; round < 10; ++round) {
      for (const QString& query : queries) {
        const auto start = Clock::now();
        in.query = query;
        rows.setView(contactsView(in));
        list->layoutNow();
        list->viewport()->repaint();
        keys.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
      }
    }
    out.keystrokeNs = median(keys);
    delete list;
  }
  return figures.emplace(count, out).first->second;
}

void BM_ContactsScrollStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).scrollNs / 1e9);
}
BENCHMARK(BM_ContactsScrollStep)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ContactsSearchKeystroke(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).keystrokeNs / 1e9);
}
BENCHMARK(BM_ContactsSearchKeystroke)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
