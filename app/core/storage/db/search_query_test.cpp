// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/search_query.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/schema_migration.h"
#include "app/core/storage/db/tables/app_contacts.h"

#include "foundation/async/error.h"
#include "foundation/sql/sql_connection.h"
#include "foundation/sql/text_contains.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

class SearchQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_.open(u":memory:"_s);
    foundation::registerTextContains(c_);
    SchemaMigration::createSchema(c_);
    auto contact = [&](const QString& key, const QString& first, std::optional<QString> last) {
      c_.insert(db_->appContacts(),
                AppContactsCompanion::insert(
                    key, first, u"S"_s, {.lastName = foundation::ColumnValue<QString>::ofNullable(last)}));
    };
    contact(u"p:1"_s, u"Анна"_s, u"Петрова"_s);
    contact(u"p:2"_s, u"Пётр"_s, std::nullopt);
    contact(u"p:3"_s, u"Ан"_s, u"Ан"_s);
    contact(u"p:4"_s, u"50% off_line"_s, u"O'Brien"_s);
  }
  QStringList matching(const foundation::SqlExpr& where) {
    QStringList keys;
    for (const auto& row : c_.selectRows(db_->appContacts(), where, u"local_key"_s))
      keys.append(row.localKey);
    return keys;
  }

  std::shared_ptr<AppDatabase> db_ = AppDatabase::atFile();
  SqlConnection c_;
};

TEST_F(SearchQueryTest, BuildsBoundCallsJoinedLeftToRight) {
  const auto one = searchContains(u"first_name"_s, u"x"_s);
  EXPECT_EQ(one.sql, u"text_contains(COALESCE(first_name, ''), ?)"_s);
  EXPECT_EQ(one.params, QList<foundation::SqlValue>{u"x"_s});

  const auto all = searchContainsAllTokens({u"a"_s, u"b"_s}, {u"t1"_s, u"t2"_s});
  const QString call = u"text_contains(COALESCE(%1, ''), ?)"_s;
  EXPECT_EQ(all.sql, u"((%1 OR %2) AND (%1 OR %2))"_s.arg(call.arg(u"a"_s), call.arg(u"b"_s)));
  EXPECT_EQ(all.params, (QList<foundation::SqlValue>{u"t1"_s, u"t1"_s, u"t2"_s, u"t2"_s}));

  EXPECT_THROW(searchContainsAny({}, u"x"_s), foundation::StateError);
  EXPECT_THROW(searchContainsAllTokens({u"a"_s}, {}), foundation::StateError);
}

TEST_F(SearchQueryTest, MatchesEveryTokenInSomeColumnIgnoringCase) {
  const QStringList names = {u"first_name"_s, u"last_name"_s};
  struct Case {
    QStringList tokens;
    QStringList expected;
  };
  const QList<Case> cases = {
      {{u"анна"_s}, {u"p:1"_s}}, {{u"АННА"_s}, {u"p:1"_s}},
      {{u"петр"_s}, {u"p:1"_s}},                                         // ё is its own letter
      {{u"пётр"_s}, {u"p:2"_s}}, {{u"петрова"_s, u"ан"_s}, {u"p:1"_s}},  // one token per column, in any order
      {{u"ан"_s, u"х"_s}, {}},  // "ан" in both columns is not enough
      {{u"0%"_s}, {u"p:4"_s}},   {{u"f_l"_s}, {u"p:4"_s}},
      {{u"o'b"_s}, {u"p:4"_s}},  {{u"%"_s, u"_"_s}, {u"p:4"_s}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.tokens.join(u" "_s).toStdString());
    EXPECT_EQ(matching(searchContainsAllTokens(names, tc.tokens)), tc.expected);
  }
  // A NULL column reads as empty text: it matches no non-empty token and does not fail the statement.
  EXPECT_EQ(matching(searchContains(u"middle_name"_s, u"а"_s)), QStringList());
}

}  // namespace
}  // namespace halvoren
