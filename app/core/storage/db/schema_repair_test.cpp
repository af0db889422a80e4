// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/schema_repair.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/db/tables/app_tasks.h"

#include "foundation/async/debug_print.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SchemaRepairTest : public testing::DbTestBase {
 protected:
  void SetUp() override { closeDatabase(openDatabase()); }  // a complete file at version 27
};

TEST_F(SchemaRepairTest, RecreatesADroppedTableWithItsIndexes) {
  raw()->execute(u"DROP TABLE tasks"_s);  // takes its eight indexes with it
  foundation::DebugPrintCapture printed;
  auto db = openDatabase();

  const QStringList expected = {u"tasks"_s,
                                u"idx_tasks_ws_status_due"_s,
                                u"idx_tasks_ws_board"_s,
                                u"idx_tasks_ws_parent"_s,
                                u"idx_tasks_ws_scope"_s,
                                u"idx_tasks_role_do"_s,
                                u"idx_tasks_role_delegated"_s,
                                u"idx_tasks_role_help"_s,
                                u"idx_tasks_role_watch"_s};
  EXPECT_EQ(db->createdSchemaObjects(), expected);
  EXPECT_TRUE(db->takenIndexNames().isEmpty());
  EXPECT_EQ(columnsOf(u"tasks"_s).size(), AppTasks::definition().columns().size());
  EXPECT_EQ(catalogue().size(), 51);
  EXPECT_EQ(printed.lines(),
            QStringList{u"Schema reconciliation created 9 missing object(s) at schema v27: "_s +
                        expected.join(u", "_s)});

  closeDatabase(db);
  EXPECT_TRUE(openDatabase()->createdSchemaObjects().isEmpty());  // complete again: nothing to do
}

TEST_F(SchemaRepairTest, AnIndexNameTakenOnAnotherTableIsReportedNotCreated) {
  {
    auto c = raw();
    c->execute(u"DROP INDEX idx_tasks_ws_parent"_s);
    c->execute(u"CREATE INDEX idx_tasks_ws_parent ON task_links (workspace_id)"_s);
    c->execute(u"DROP INDEX idx_task_ops_ws_task"_s);
    c->execute(
        u"CREATE INDEX idx_task_ops_ws_task ON task_ops (op_id)"_s);  // right table, other columns: in place
  }
  foundation::DebugPrintCapture printed;
  auto db = openDatabase();

  EXPECT_EQ(db->takenIndexNames(), QStringList{u"idx_tasks_ws_parent"_s});
  EXPECT_TRUE(db->createdSchemaObjects().isEmpty());
  EXPECT_EQ(catalogue().value(u"idx_tasks_ws_parent"_s), u"task_links"_s);
  ASSERT_EQ(printed.lines().size(), 1);
  EXPECT_TRUE(printed.lines().first().contains(u"exists on «task_links» instead of «tasks»"_s))
      << printed.lines().first().toStdString();
}

}  // namespace
}  // namespace halvoren
