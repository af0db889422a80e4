#include "app/features/tasks/domain/board_rank.h"

#include "app/features/tasks/domain/board_rank_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Rank = std::optional<QString>;

TEST(BoardRankTest, WorkedValuesFallBetweenTheirNeighbours) {
  struct Case {
    Rank lower;
    Rank upper;
    QString expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, u"V"_s},
      {u"V"_s, std::nullopt, u"l"_s},
      {std::nullopt, u"V"_s, u"G"_s},
      {u"V"_s, u"l"_s, u"d"_s},
      {u"V"_s, u"W"_s, u"VV"_s},
      {u"1"_s, u"2"_s, u"1V"_s},
      {std::nullopt, u"1"_s, u"0V"_s},
      {u"a"_s, u"a1"_s, u"a0V"_s},
      {u"VV"_s, u"W"_s, u"Vl"_s},
      {u"Z"_s, u"a"_s, u"ZV"_s},
      {u""_s, u""_s, u"V"_s},
      {u"z"_s, std::nullopt, u"zV"_s},
  };
  for (const Case& c : cases) {
    const QString rank = BoardRank::between(c.lower, c.upper);
    EXPECT_EQ(rank, c.expected) << c.lower.value_or(u"(none)"_s).toStdString() << " .. "
                                << c.upper.value_or(u"(none)"_s).toStdString();
    if (c.lower) {
      EXPECT_LT(*c.lower, rank);
    }
    if (c.upper && !c.upper->isEmpty()) {
      EXPECT_LT(rank, *c.upper);
    }
  }
}

TEST(BoardRankTest, RepeatedAppendAndPrependFollowTheKnownSequences) {
  QStringList appended;
  Rank last;
  for (int i = 0; i < 8; ++i) {
    last = BoardRank::between(last, std::nullopt);
    appended.append(*last);
  }
  EXPECT_EQ(appended, (QStringList{u"V"_s, u"l"_s, u"t"_s, u"x"_s, u"z"_s, u"zV"_s, u"zl"_s, u"zt"_s}));

  QStringList prepended;
  Rank first;
  for (int i = 0; i < 6; ++i) {
    first = BoardRank::between(std::nullopt, first);
    prepended.append(*first);
  }
  EXPECT_EQ(prepended, (QStringList{u"V"_s, u"G"_s, u"8"_s, u"4"_s, u"2"_s, u"1"_s}));
}

TEST(BoardRankTest, BadNeighboursThrowTheirMessages) {
  struct Case {
    Rank lower;
    Rank upper;
    QString message;
  };
  const Case cases[] = {
      {u"V"_s, u"V"_s, u"neighbours out of order: \"V\" >= \"V\""_s},
      {u"W"_s, u"V"_s, u"neighbours out of order: \"W\" >= \"V\""_s},
      {u"a0"_s, u"b"_s, u"neighbour ends in the lowest digit"_s},
      {u"a"_s, u"b0"_s, u"neighbour ends in the lowest digit"_s},
      {u"a-"_s, u"b"_s, u"rank contains a non-alphabet char: \"-\""_s},
      {u"-"_s, std::nullopt, u"rank contains a non-alphabet char: \"-\""_s},
  };
  for (const Case& c : cases) {
    try {
      BoardRank::between(c.lower, c.upper);
      ADD_FAILURE() << "no exception for " << c.lower.value_or(u"(none)"_s).toStdString();
    } catch (const BoardRankException& e) {
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.toString(), u"BoardRankException: "_s + c.message);
    }
  }
}

TEST(BoardRankTest, ForInsertClampsTheIndexAndUsesBothNeighbours) {
  const QList<Rank> column = {u"G"_s, u"V"_s, u"l"_s};
  EXPECT_EQ(BoardRank::forInsert({}, 0), u"V"_s);
  EXPECT_EQ(BoardRank::forInsert(column, -3), u"8"_s);  // before "G"
  EXPECT_EQ(BoardRank::forInsert(column, 0), u"8"_s);
  EXPECT_EQ(BoardRank::forInsert(column, 1), u"O"_s);  // between "G" and "V"
  EXPECT_EQ(BoardRank::forInsert(column, 3), u"t"_s);  // after "l"
  EXPECT_EQ(BoardRank::forInsert(column, 99), u"t"_s);
  // An unranked card as the lower neighbour counts as the lowest value.
  EXPECT_EQ(BoardRank::forInsert({std::nullopt, u"V"_s}, 1), u"G"_s);
  EXPECT_THROW(BoardRank::forInsert({u"V"_s, u"G"_s}, 1), BoardRankException);
}

}  // namespace
}  // namespace halvoren
