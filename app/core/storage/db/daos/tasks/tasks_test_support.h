// Test support for the task DAOs' tests: an open database in a temporary directory, rows to arrange with,
// direct statements behind the DAOs' backs, and the first value of a watch stream.
#pragma once

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/db/tables/app_task_ops.h"
#include "app/core/storage/db/tables/app_tasks.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace halvoren::testing {

class TasksDbTest : public DbTestBase {
 protected:
  void SetUp() override { db_ = openDatabase(); }

  // Runs `f(SqlConnection&)` on the database and returns its value.
  template <typename F>
  auto sql(F f) {
    return foundation::testing::runAsync(
        [&]() -> QCoro::Task<std::invoke_result_t<F&, foundation::SqlConnection&>> {
          co_return co_await db_->run(f);
        });
  }
  void exec(const QString& statement, const QList<foundation::SqlValue>& params = {}) {
    sql([&](foundation::SqlConnection& c) { c.execute(statement, params); });
  }
  qint64 count(const QString& table, const QString& where = QStringLiteral("1")) {
    return sql([&](foundation::SqlConnection& c) {
      return c.select(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where))
          .first()
          .at(0)
          .toInt64();
    });
  }
  template <typename T>
  T await(QCoro::Task<T> task) {
    return foundation::testing::runTask(std::move(task));
  }
  void await(QCoro::Task<> task) { foundation::testing::runTask(std::move(task)); }

  // The value a watch delivers when listened to.
  template <typename T>
  T firstOf(foundation::Stream<T> stream) {
    std::optional<T> value;
    auto sub = stream.listen([&](const T& v) {
      if (!value) value = v;
    });
    EXPECT_TRUE(foundation::testing::spinUntil([&] { return value.has_value(); }, std::chrono::seconds(10)));
    return value.value_or(T{});
  }

  // A task row with every required column; tests set the others on the returned record.
  static AppTasksCompanion taskRow(const QString& workspaceId, const QString& localKey,
                                   const QString& title = QStringLiteral("task"),
                                   const QString& status = QStringLiteral("OPEN")) {
    return AppTasksCompanion::insert(workspaceId, localKey, QStringLiteral("{}"), title, status);
  }
  void insertTask(const AppTasksCompanion& row) {
    sql([&, t = &db_->appTasks()](foundation::SqlConnection& c) { c.insert(*t, row); });
  }
  static AppTaskOpsCompanion opRow(const QString& opId, const QString& workspaceId,
                                   const QString& taskLocalKey, qint64 createdAtMs,
                                   const QString& opType = QStringLiteral("updateTask"),
                                   std::optional<QString> owner = QStringLiteral("42")) {
    auto row = AppTaskOpsCompanion::insert(opId, workspaceId, taskLocalKey, opType, QStringLiteral("{}"),
                                           createdAtMs);
    row.ownerUserId = foundation::ColumnValue<QString>::ofNullable(std::move(owner));
    return row;
  }

  std::shared_ptr<AppDatabase> db_;
};

}  // namespace halvoren::testing
