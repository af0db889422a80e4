#include "foundation/sql/sql_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

// Reals and numeric texts become integers as SQLite's own CAST does: truncated, saturated at the ends.
TEST(SqlValueTest, RealsBecomeIntegersWithinRange) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  struct Case {
    SqlValue value;
    qint64 expected;
  };
  const Case cases[] = {
      {SqlValue(60.9), 60},
      {SqlValue(-60.9), -60},
      {SqlValue(1e300), kMax},
      {SqlValue(-1e300), kMin},
      {SqlValue(9223372036854775808.0), kMax},
      {SqlValue(std::numeric_limits<double>::quiet_NaN()), 0},
      {SqlValue(u"9223372036854775807"_s), kMax},
      {SqlValue(u" 1e300 "_s), kMax},
      {SqlValue(u"-1e300"_s), kMin},
      {SqlValue(u"2.5"_s), 2},
      {SqlValue(u"many"_s), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.toInt64(), c.expected) << c.value.toText().toStdString();
}

}  // namespace
}  // namespace halvoren::foundation
