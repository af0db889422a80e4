// The assignee picker's filter on every keystroke of a typed name, over a member directory of 50 and of 5,000
// people with the same mix of Latin and Cyrillic names. The target compares the cost per member: at 5,000 it
// stays within 1.3 times the cost at 50 (both timed in the same run, fastest of ten rounds each). The absolute
// figures of both sizes, and of a filter that folds every name again on each keystroke, are printed without
// a target.
#include "app/core/people/picker_person.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {

using namespace Qt::StringLiterals;

QList<halvoren::PickerPerson> directory(int size) {
  static const QStringList first{u"Anna"_s,  u"Boris"_s, u"Мария"_s,  u"Алёна"_s, u"Иван"_s,
                                 u"Peter"_s, u"Ольга"_s, u"Sergey"_s, u"Фёдор"_s, u"Joanna"_s,
                                 u"Елена"_s, u"David"_s, u"Наталья"_s};
  static const QStringList last{u"Petrova"_s,   u"Иванова"_s, u"Smith"_s,    u"Сёмина"_s,
                                u"Kuznetsov"_s, u"Lee"_s,     u"Фёдорова"_s, u"Brown"_s,
                                u"Орлов"_s,     u"Miller"_s,  u"Соколова"_s};
  QList<halvoren::PickerPerson> people;
  people.reserve(size);
  for (int i = 0; i < size; ++i) {
    people.append({.id = i + 1,
                   .name = first[i % first.size()] + u' ' + last[(i / first.size()) % last.size()] + u' ' +
                           QString::number(i % 97)});
  }
  return people;
}

// The queries as a name is typed, letter by letter.
const QStringList& keystrokes() {
  static const QStringList typed = [] {
    QStringList out;
    for (const QString& name : {u"мария ив"_s, u"alena"_s, u"smi"_s, u"фёдо"_s}) {
      for (qsizetype n = 1; n <= name.size(); ++n) out.append(name.left(n));
    }
    return out;
  }();
  return typed;
}

// Nanoseconds per keystroke, fastest of `rounds` passes over every keystroke.
double perKeystroke(const QList<halvoren::PickerPerson>& people, const halvoren::SearchKeyIndex& index,
                    int rounds) {
  double best = std::numeric_limits<double>::max();
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer timer;
    timer.start();
    qsizetype listed = 0;
    for (const QString& query : keystrokes()) {
      listed += halvoren::pickerListedPeople(people, index, query, false).size();
    }
    benchmark::DoNotOptimize(listed);
    best = std::min(best, double(timer.nsecsElapsed()) / keystrokes().size());
  }
  return best;
}

void BM_AssigneeFilterPerMemberScaling(benchmark::State& state) {
  const auto small = directory(50);
  const auto large = directory(5000);
  const halvoren::SearchKeyIndex smallIndex = halvoren::pickerSearchIndex(small);
  const halvoren::SearchKeyIndex largeIndex = halvoren::pickerSearchIndex(large);
  double smallNs = 0;
  double largeNs = 0;
  for (auto _ : state) {
    // The small directory is timed in many more rounds so that both get about the same time to settle.
    smallNs = perKeystroke(small, smallIndex, 5000);
    largeNs = perKeystroke(large, largeIndex, 50);
  }
  state.counters["ns_per_keystroke_50"] = smallNs;
  state.counters["ns_per_keystroke_5000"] = largeNs;
  state.counters["per_member_ratio"] = (largeNs / 5000) / (smallNs / 50);
}
BENCHMARK(BM_AssigneeFilterPerMemberScaling)->Unit(benchmark::kMillisecond)->Iterations(3);

void filterAt(benchmark::State& state, bool prepared) {
  const auto people = directory(int(state.range(0)));
  const halvoren::SearchKeyIndex index = halvoren::pickerSearchIndex(people);
  for (auto _ : state) {
    qsizetype listed = 0;
    for (const QString& query : keystrokes()) {
      listed += prepared ? halvoren::pickerListedPeople(people, index, query, false).size()
                         : halvoren::pickerListedPeople(people, query, false).size();
    }
    benchmark::DoNotOptimize(listed);
  }
  state.SetItemsProcessed(state.iterations() * keystrokes().size() * people.size());
}

void BM_AssigneeFilterPrepared(benchmark::State& state) { filterAt(state, true); }
BENCHMARK(BM_AssigneeFilterPrepared)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Folding every name again on each keystroke, as a filter without the prepared index does.
void BM_AssigneeFilterFoldingEachTime(benchmark::State& state) { filterAt(state, false); }
BENCHMARK(BM_AssigneeFilterFoldingEachTime)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
