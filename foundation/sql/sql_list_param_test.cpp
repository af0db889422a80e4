#include "foundation/sql/sql_list_param.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

class SqlListParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    c_.open(dir_.filePath(u"test.sqlite"_s));
    c_.execute(u"CREATE TABLE t (id INTEGER PRIMARY KEY, k TEXT)"_s);
    c_.transaction([&] {
      for (qint64 i = 1; i <= 50000; ++i)
        c_.execute(u"INSERT INTO t VALUES (?, ?)"_s, {SqlValue(i), SqlValue(u"k"_s + QString::number(i))});
    });
  }
  qint64 count(const SqlExpr& where) {
    return c_.select(SqlExpr(u"SELECT count(*) FROM t WHERE "_s + where.sql, where.params))[0]
        .at(0)
        .toInt64();
  }

  QTemporaryDir dir_;
  SqlConnection c_;
};

TEST_F(SqlListParamTest, ListsOfAnyLengthBindAsOneValue) {
  QList<qint64> ids;
  QStringList keys;
  for (qint64 i = 1; i <= 40000; ++i) {
    ids << i;
    keys << u"k"_s + QString::number(i);
  }
  EXPECT_EQ(count(inList(u"id"_s, ids)), 40000);
  EXPECT_EQ(count(notInList(u"id"_s, ids)), 10000);
  EXPECT_EQ(count(inList(u"k"_s, keys)), 40000);
  EXPECT_EQ(count(inList(u"k"_s, QStringList{u"k7"_s, u"k' OR 1=1 --"_s, u"\"k8\""_s})), 1);
}

TEST_F(SqlListParamTest, AnEmptyListMatchesNothingOrEverything) {
  EXPECT_EQ(count(inList(u"id"_s, QList<qint64>{})), 0);
  EXPECT_EQ(count(notInList(u"k"_s, QStringList{})), 50000);
}

}  // namespace
}  // namespace halvoren::foundation
