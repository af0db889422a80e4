// The task screens' member directory on a change of the workspace's member mirror: the mirror emits its
// whole table with one member changed (a new display title), and TaskPeopleMemo turns the rows into picker
// people, parsing only the changed member's record. With 50 and with 5,000 members of both languages. The
// target compares the cost per member: at 5,000 it stays within 1.3 times the cost at 50 (both timed in the
// same run, fastest of the rounds at each size), and one change at 5,000 costs at most a tenth of the same
// change parsing every member's record again (a fresh memo).
#include "app/features/tasks/application/task_people_memo.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {

using namespace Qt::StringLiterals;
using halvoren::WorkspaceMemberEntity;

QString payloadOf(int i, int revision) {
  return uR"({"userId":%1,"status":"MEMBER","role":{"id":13,"name":"Member"},"displayTitle":"%2",)"
         uR"("avatarUrl":"https://cdn.example.org/avatars/%1.jpg","phone":"+7999%3"})"_s.arg(i)
             .arg(revision == 0 ? u"Хор"_s : u"Choir lead "_s + QString::number(revision))
             .arg(1000000 + i);
}

QList<WorkspaceMemberEntity> mirror(int size) {
  static const QStringList first{u"Anna"_s, u"Boris"_s, u"Мария"_s, u"Алёна"_s,
                                 u"Иван"_s, u"Peter"_s, u"Ольга"_s};
  static const QStringList last{u"Petrova"_s, u"Иванова"_s, u"Smith"_s, u"Сёмина"_s, u"Lee"_s, u"Орлов"_s};
  QList<WorkspaceMemberEntity> rows;
  rows.reserve(size);
  for (int i = 0; i < size; ++i) {
    rows.append({.workspaceId = u"1"_s,
                 .userId = 1000 + i,
                 .firstName = first[i % first.size()],
                 .lastName = last[(i / first.size()) % last.size()] + u' ' + QString::number(i),
                 .payload = payloadOf(i, 0),
                 .syncedAtMs = 1'770'000'000'000});
  }
  return rows;
}

// The rows as the mirror reads them back from the database: equal values in strings of their own.
QList<WorkspaceMemberEntity> readBack(const QList<WorkspaceMemberEntity>& rows) {
  const auto own = [](const QString& text) { return QString(text.constData(), text.size()); };
  QList<WorkspaceMemberEntity> out;
  out.reserve(rows.size());
  for (const WorkspaceMemberEntity& row : rows) {
    WorkspaceMemberEntity copy = row;
    copy.workspaceId = own(row.workspaceId);
    copy.firstName = own(row.firstName);
    if (row.lastName) copy.lastName = own(*row.lastName);
    copy.payload = own(row.payload);
    out.append(std::move(copy));
  }
  return out;
}

// Nanoseconds per mirror change, fastest of `rounds` changes; `fresh` parses every row (a new memo each time).
double perChange(QList<WorkspaceMemberEntity> rows, int rounds, bool fresh) {
  halvoren::TaskPeopleMemo memo;
  benchmark::DoNotOptimize(memo.people(rows).size());
  double best = std::numeric_limits<double>::max();
  for (int r = 1; r <= rounds; ++r) {
    // What the mirror emits after one member's sync.
    QList<WorkspaceMemberEntity> emitted = readBack(rows);
    const int changed = r % int(emitted.size());
    emitted[changed].payload = payloadOf(changed, r);
    halvoren::TaskPeopleMemo freshMemo;
    QElapsedTimer timer;
    timer.start();
    const qsizetype people = fresh ? freshMemo.people(emitted).size() : memo.people(emitted).size();
    best = std::min(best, double(timer.nsecsElapsed()));
    benchmark::DoNotOptimize(people);
    rows = std::move(emitted);
  }
  return best;
}

void BM_TaskPeopleMirrorChangePerMemberScaling(benchmark::State& state) {
  const auto small = mirror(50);
  const auto large = mirror(5000);
  double smallNs = 0;
  double largeNs = 0;
  for (auto _ : state) {
    // The small mirror gets many more rounds so that both get about the same time to settle.
    smallNs = perChange(small, 5000, false);
    largeNs = perChange(large, 50, false);
  }
  state.counters["ns_per_change_50"] = smallNs;
  state.counters["ns_per_change_5000"] = largeNs;
  state.counters["per_member_ratio"] = (largeNs / 5000) / (smallNs / 50);
}
BENCHMARK(BM_TaskPeopleMirrorChangePerMemberScaling)->Unit(benchmark::kMillisecond)->Iterations(3);

// One change at a size through the memo, fastest of 50: at 5,000 members it must cost at most a tenth of the
// same change with every record parsed again (BM_TaskPeopleMirrorChangeParsingAll/5000), which a memo that
// parsed every record would not, although it would still scale linearly.
void BM_TaskPeopleMirrorChange(benchmark::State& state) {
  const auto rows = mirror(int(state.range(0)));
  for (auto _ : state) state.SetIterationTime(perChange(rows, 50, false) / 1e9);
}
BENCHMARK(BM_TaskPeopleMirrorChange)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same change with every member's record parsed again, as without the memo.
void BM_TaskPeopleMirrorChangeParsingAll(benchmark::State& state) {
  const auto rows = mirror(int(state.range(0)));
  for (auto _ : state) state.SetIterationTime(perChange(rows, 5, true) / 1e9);
}
BENCHMARK(BM_TaskPeopleMirrorChangeParsingAll)
    ->Arg(50)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
