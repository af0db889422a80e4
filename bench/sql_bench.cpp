// The SQL layer's write path against SQLite itself: 10,000 app_kv rows in one transaction, once through the
// layer (a closure on the database worker, companions with their integrity check, cached statements, write
// tracking for watched queries) and once through a raw sqlite3 prepared statement on this thread. Both start
// from the same QStrings and an emptied table.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/tables/app_kv.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using halvoren::AppDatabase;
using halvoren::AppKvCompanion;
using halvoren::foundation::SqlConnection;

constexpr int kRows = 10000;

struct Rows {
  QStringList keys;
  QStringList values;
  Rows() {
    for (int i = 0; i < kRows; ++i) {
      keys.append(u"settings.bench.key.%1"_s.arg(i));
      values.append(u"значение %1"_s.arg(i * 7));
    }
  }
};

const Rows& rows() {
  static const Rows r;
  return r;
}

// A memory-backed directory where there is one: the commit's wait for the disk is the same for both loops and
// only adds noise to their ratio.
QString benchDirectoryTemplate() {
  const QString shm = u"/dev/shm"_s;
  return QFileInfo(shm).isWritable() ? shm + u"/bench_sql-XXXXXX"_s
                                     : QDir::tempPath() + u"/bench_sql-XXXXXX"_s;
}

// Ten runs, reported by their fastest: other work on the machine only ever makes a run slower, and the two
// loops are compared at their best.
void repeated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Repetitions(10)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_SqlInsert10kLayer(benchmark::State& state) {
  QTemporaryDir dir(benchDirectoryTemplate());
  auto db = AppDatabase::atFile({.supportDirectory = [path = dir.path()] { return path; }});
  auto insertAll = [kv = &db->appKv(), r = &rows()](SqlConnection& c) {
    c.transaction([&] {
      for (int i = 0; i < kRows; ++i) c.insert(*kv, AppKvCompanion::insert(r->keys[i], r->values[i], i));
    });
  };
  auto clear = [kv = &db->appKv()](SqlConnection& c) { c.deleteWhere(*kv); };
  QCoro::waitFor(db->run(clear));  // opens and creates the schema
  for (auto _ : state) {
    QCoro::waitFor(db->run(insertAll));
    state.PauseTiming();
    QCoro::waitFor(db->run(clear));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqlInsert10kLayer)->Apply(repeated);

void BM_SqlInsert10kRaw(benchmark::State& state) {
  QTemporaryDir dir(benchDirectoryTemplate());
  sqlite3* db = nullptr;
  sqlite3_open_v2(dir.filePath(u"raw.sqlite"_s).toUtf8().constData(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,  // as the layer opens it
                  nullptr);
  sqlite3_exec(db, halvoren::AppKv::definition().createSql().toUtf8().constData(), nullptr, nullptr, nullptr);
  const Rows& r = rows();
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO app_kv (key, value, updated_at) VALUES (?, ?, ?)", -1, &insert,
                       nullptr);
    for (int i = 0; i < kRows; ++i) {
      const QByteArray key = r.keys[i].toUtf8();
      const QByteArray value = r.values[i].toUtf8();
      sqlite3_bind_text(insert, 1, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, value.constData(), static_cast<int>(value.size()), SQLITE_STATIC);
      sqlite3_bind_int64(insert, 3, i);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_exec(db, "DELETE FROM app_kv", nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_SqlInsert10kRaw)->Apply(repeated);

}  // namespace
