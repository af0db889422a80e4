#include "foundation/sql/sql_connection.h"

#include "foundation/sql/sql_error.h"
#include "foundation/sql/sql_test_table.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using testing::NoteCompanion;
using testing::NoteRow;
using testing::Notes;

class SqlConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    c_.open(dir_.filePath(u"test.sqlite"_s));
    c_.execute(testing::notesDef().createSql());
    c_.execute(u"CREATE TABLE other (x INTEGER)"_s);
    (void)c_.takeCommittedTables();
  }

  QList<NoteRow> notes() { return c_.selectRows(notes_, {}, u"id"_s); }
  void add(qint64 id, const QString& title) { c_.insert(notes_, NoteCompanion{.id = id, .title = title}); }

  QTemporaryDir dir_;
  SqlConnection c_;
  Notes notes_;
};

TEST_F(SqlConnectionTest, NestedTransactionsRollBackOnlyTheLevelThatThrew) {
  const int result = c_.transaction([&] {
    add(1, u"outer"_s);
    EXPECT_THROW(c_.transaction([&] {
      add(2, u"inner"_s);
      throw std::runtime_error("inner fails");
    }),
                 std::runtime_error);
    c_.transaction([&] { add(3, u"kept"_s); });
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"outer"_s}, {3, u"kept"_s}}));

  EXPECT_THROW(c_.transaction([&] {
    add(4, u"lost"_s);
    c_.transaction([&] { add(5, u"lost too"_s); });
    throw std::runtime_error("outer fails");
  }),
               std::runtime_error);
  EXPECT_EQ(notes().size(), 2);
  EXPECT_FALSE(c_.inTransaction());
}

TEST_F(SqlConnectionTest, ReportsTheTablesOfCommittedWritesOnly) {
  c_.transaction([&] {
    add(1, u"a"_s);
    add(2, u"b"_s);
    c_.execute(u"UPDATE other SET x = 1"_s);  // changes no row
  });
  EXPECT_EQ(c_.takeCommittedTables(), QSet<QString>{u"notes"_s});

  EXPECT_ANY_THROW(c_.transaction([&] {
    c_.execute(u"INSERT INTO other VALUES (1)"_s);
    throw std::runtime_error("rolled back");
  }));
  c_.transaction([&] {
    EXPECT_ANY_THROW(c_.transaction([&] {
      c_.execute(u"INSERT INTO other VALUES (2)"_s);
      throw std::runtime_error("savepoint rolled back");
    }));
    (void)c_.select(u"SELECT * FROM notes"_s);
  });
  EXPECT_TRUE(c_.takeCommittedTables().isEmpty());

  c_.deleteWhere(notes_);  // outside a transaction: committed at once
  EXPECT_EQ(c_.takeCommittedTables(), QSet<QString>{u"notes"_s});
}

TEST_F(SqlConnectionTest, InsertModesOnAnExistingKey) {
  c_.insert(notes_, NoteCompanion{.id = 1, .title = u"first"_s, .body = u"text"_s, .pinned = true});

  try {
    add(1, u"again"_s);
    FAIL() << "a plain insert of an existing key must fail";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
  }

  c_.insert(notes_, NoteCompanion{.id = 1, .title = u"ignored"_s}, InsertMode::orIgnore);
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"first"_s, u"text"_s, true}}));

  // Replace deletes the old row: absent columns fall back to NULL and defaults.
  c_.insert(notes_, NoteCompanion{.id = 1, .title = u"replaced"_s}, InsertMode::orReplace);
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"replaced"_s, std::nullopt, false}}));
}

TEST_F(SqlConnectionTest, UpsertWritesOnlyTheSuppliedColumns) {
  c_.insert(notes_, NoteCompanion{.id = 1, .title = u"first"_s, .body = u"text"_s, .pinned = true});

  c_.upsert(notes_, NoteCompanion{.id = 1, .title = u"renamed"_s});
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"renamed"_s, u"text"_s, true}}));

  c_.upsert(notes_, NoteCompanion{.id = 1, .title = u"renamed"_s, .body = std::nullopt});
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"renamed"_s, std::nullopt, true}}));

  // Guarded: the existing row is updated only where the condition holds for it.
  c_.upsert(notes_, NoteCompanion{.id = 1, .title = u"blocked"_s},
            {.where = {u"\"notes\".\"pinned\" = ?"_s, {false}}});
  c_.upsert(notes_, NoteCompanion{.id = 2, .title = u"new"_s},
            {.where = {u"\"notes\".\"pinned\" = ?"_s, {false}}});
  EXPECT_EQ(notes(), (QList<NoteRow>{{1, u"renamed"_s, std::nullopt, true}, {2, u"new"_s}}));
}

TEST_F(SqlConnectionTest, IntegrityCheckRefusesBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    NoteCompanion companion;
    bool inserting;
    QString expected;  // empty: accepted
  };
  const QList<Case> cases = {
      {"insert without a required column", NoteCompanion{.id = 9, .body = u"x"_s}, true,
       u"title: is required but was not present"_s},
      {"update without it", NoteCompanion{.body = u"x"_s}, false, {}},
      {"present NULL in a column that is not nullable", NoteCompanion{.id = 9, .title = std::nullopt}, true,
       u"title: is not nullable but was given no value"_s},
      {"present NULL where a default exists", NoteCompanion{.title = u"t"_s, .pinned = std::nullopt}, false,
       u"pinned: is not nullable but was given no value"_s},
      {"row-id key left out", NoteCompanion{.title = u"t"_s}, true, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    try {
      notes_.checkIntegrity(tc.companion, tc.inserting);
      EXPECT_TRUE(tc.expected.isEmpty());
    } catch (const SqlInvalidDataError& e) {
      EXPECT_TRUE(e.message().startsWith(u"NoteCompanion("_s)) << e.what();
      EXPECT_TRUE(e.message().contains(tc.expected) && !tc.expected.isEmpty()) << e.what();
    }
  }
  EXPECT_THROW(c_.insert(notes_, NoteCompanion{.id = 9}), SqlInvalidDataError);
  EXPECT_TRUE(notes().isEmpty());
  EXPECT_TRUE(c_.takeCommittedTables().isEmpty());
}

TEST_F(SqlConnectionTest, ValuesAreBoundAndLikePatternsMatchLiterally) {
  const QStringList titles = {u"100% sure"_s,  u"1000 sure"_s,   u"snake_case"_s,
                              u"snakeXcase"_s, u"back\\slash"_s, u"it's'; DROP TABLE notes; --"_s};
  for (int i = 0; i < titles.size(); ++i) add(i + 1, titles[i]);

  auto matching = [&](const QString& needle) {
    QStringList found;
    for (const NoteRow& row : c_.selectRows(notes_, likeContains(u"title"_s, needle), u"id"_s))
      found.append(row.title);
    return found;
  };
  EXPECT_EQ(matching(u"0%"_s), QStringList{u"100% sure"_s});
  EXPECT_EQ(matching(u"e_c"_s), QStringList{u"snake_case"_s});
  EXPECT_EQ(matching(u"k\\s"_s), QStringList{u"back\\slash"_s});
  EXPECT_EQ(matching(u"'; DROP"_s), QStringList{titles.last()});
  EXPECT_EQ(notes().size(), titles.size());
}

// A second client on the same file (two starts at once) holds its lock for a moment: a statement waits for it
// rather than failing at once with "database is locked".
TEST_F(SqlConnectionTest, AStatementWaitsForAnotherConnectionsLock) {
  EXPECT_GE(c_.select(u"PRAGMA busy_timeout"_s).first().at(0).toInt64(), 1000);
}

TEST_F(SqlConnectionTest, ReadsRowsByNameAndRefusesMissingRequiredColumns) {
  c_.insert(notes_, NoteCompanion{.id = 1, .title = u"t"_s});
  const auto joined =
      c_.select(u"SELECT n.id AS \"n.id\", n.title AS \"n.title\", 2 AS \"n.pinned\" FROM notes n"_s);
  ASSERT_EQ(joined.size(), 1);
  EXPECT_EQ(notes_.readRow(joined.first(), u"n"_s), (NoteRow{1, u"t"_s, std::nullopt, true}));
  EXPECT_THROW(notes_.readRow(joined.first()), SqlReadError);
}

}  // namespace
}  // namespace halvoren::foundation
