#include "app/core/utils/search_key_index.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(SearchKeyIndexTest, MatchesFoldedTextOncePerEntryInListOrder) {
  const SearchKeyIndex index(
      {u"Anna Petrova"_s, u"Алёна Ёлкина"_s, u"Boris"_s, u"Елена Анна"_s, u""_s, u"Joanna Annan"_s});
  const struct {
    QString query;
    QList<qsizetype> hits;
  } cases[] = {
      {u""_s, {0, 1, 2, 3, 4, 5}},
      {u"   "_s, {0, 1, 2, 3, 4, 5}},
      {u"ann"_s, {0, 5}},
      {u"  ANNA "_s, {0, 5}},
      {u"ova"_s, {0}},
      {u"алена"_s, {1}},  // "ё" in the text reads as "е"
      {u"АЛЁНА"_s, {1}},  // and in the query
      {u"ёлк"_s, {1}},
      {u"ена"_s, {1, 3}},
      {u"анна"_s, {3}},
      {u"a p"_s, {0}},  // an inner blank is part of the needle
      {u"arisb"_s, {}},
      {u"ab"_s, {}},
      {u"zzz"_s, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(index.matching(c.query), c.hits) << c.query.toStdString();
}

TEST(SearchKeyIndexTest, AMatchNeverSpansTwoEntries) {
  const SearchKeyIndex index({u"ab"_s, u"cd"_s, u"b"_s});
  EXPECT_TRUE(index.matching(u"bc"_s).isEmpty());
  EXPECT_TRUE(index.matching(u"b"_s + QChar(0x0001) + u"c"_s).isEmpty());
  EXPECT_EQ(index.matching(u"b"_s), (QList<qsizetype>{0, 2}));
  EXPECT_EQ(SearchKeyIndex().matching(u"a"_s), QList<qsizetype>{});
  EXPECT_EQ(SearchKeyIndex().matching(u""_s), QList<qsizetype>{});
}

}  // namespace
}  // namespace halvoren
