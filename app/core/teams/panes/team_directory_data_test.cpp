// Merging a next page into the loaded directory: one card per id, the later card in the earlier one's place,
// then the feature's order.
#include "app/core/teams/panes/team_directory_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct DirectoryCard {
  qint64 id = 0;
  QString name;
  bool operator==(const DirectoryCard&) const = default;
};

QStringList namesOf(const QList<DirectoryCard>& cards) {
  QStringList names;
  for (const DirectoryCard& c : cards) names << QString::number(c.id) + u':' + c.name;
  return names;
}

TEST(TeamDirectoryDataTest, MergesByIdThenSorts) {
  const auto keepOrder = [](QList<DirectoryCard> cards) { return cards; };
  const auto byName = [](QList<DirectoryCard> cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const DirectoryCard& a, const DirectoryCard& b) { return a.name < b.name; });
    return cards;
  };
  const QList<DirectoryCard> loaded = {{1, u"b"_s}, {2, u"c"_s}};
  const QList<DirectoryCard> next = {{3, u"a"_s}, {1, u"d"_s}, {3, u"e"_s}};
  EXPECT_EQ(namesOf(mergeTeamDirectoryCards(loaded, next, keepOrder)),
            (QStringList{u"1:d"_s, u"2:c"_s, u"3:e"_s}));
  EXPECT_EQ(namesOf(mergeTeamDirectoryCards(loaded, next, byName)),
            (QStringList{u"2:c"_s, u"1:d"_s, u"3:e"_s}));
  // A first page that repeats a card holds it once.
  EXPECT_EQ(namesOf(mergeTeamDirectoryCards({}, QList<DirectoryCard>{{5, u"x"_s}, {5, u"y"_s}}, keepOrder)),
            (QStringList{u"5:y"_s}));
}

}  // namespace
}  // namespace halvoren
