// What the ministries list shows for its inputs: the tree or the flat search, the "Mine" caption, which
// directory cards count as "other", the section's states, the partial-search hint and the empty states.
#include "app/features/ministries/presentation/list/ministries_list_rules.h"
#include "app/features/ministries/application/directory/ministries_directory_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Ministry ministry(qint64 id, QString name, std::optional<qint64> parent = std::nullopt, bool pinned = false,
                  MinistryViewerRole role = MinistryViewerRole::member) {
  Ministry m;
  m.id = id;
  m.name = std::move(name);
  m.parentId = parent;
  m.isPinned = pinned;
  m.viewerRole = role;
  return m;
}

api::MinistryDirectoryCard card(qint64 id, QString name, bool member = false) {
  api::MinistryDirectoryCard c;
  c.id = id;
  c.name = std::move(name);
  c.viewerIsMember = member;
  return c;
}

QStringList rowsOf(const MinistriesListContent& content) {
  QStringList out;
  for (const MinistryTreeRow& row : content.rows)
    out << row.ministry.name + u':' + QString::number(row.depth);
  return out;
}

QList<qint64> cardIds(const MinistriesListContent& content) {
  QList<qint64> ids;
  for (const auto& c : content.otherCards) ids << c.id;
  return ids;
}

// Worship > Choir; Youth (pinned); Choir's parent matches no search for "ch".
const QList<Ministry> kMine = {ministry(1, u"Worship"_s), ministry(2, u"Choir"_s, 1),
                               ministry(3, u"Youth"_s, {}, true), ministry(4, u"Church cleaning"_s)};

TEST(MinistriesListRulesTest, TreeWithABlankQueryAndFlatMatchesPinnedFirstWhenSearching) {
  MinistriesDirectoryData none;
  const MinistriesDirectoryView view{.data = &none};
  struct Case {
    QString query;
    QStringList rows;
  };
  const std::vector<Case> cases = {
      {u""_s, {u"Youth:0"_s, u"Church cleaning:0"_s, u"Worship:0"_s, u"Choir:1"_s}},
      {u"   "_s, {u"Youth:0"_s, u"Church cleaning:0"_s, u"Worship:0"_s, u"Choir:1"_s}},
      // The child is listed flat though its parent does not match.
      {u" CH "_s, {u"Choir:0"_s, u"Church cleaning:0"_s}},
      // A pinned match stands first whatever the names.
      {u"u"_s, {u"Youth:0"_s, u"Church cleaning:0"_s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(ministriesListContent(kMine, view, c.query)), c.rows) << c.query.toStdString();
  }
}

TEST(MinistriesListRulesTest, TheDirectoryListsOnlyOtherCardsAndItsSectionFollowsItsState) {
  MinistriesDirectoryData data;
  // 1 is one of the user's ministries, 7 has the viewer as a member: neither is "other".
  data.cards = {card(1, u"Worship team"_s), card(5, u"Hospitality"_s), card(7, u"Prayer"_s, true),
                card(8, u"Youth camp"_s)};
  const auto error = std::make_exception_ptr(std::runtime_error("down"));
  struct Case {
    const char* what;
    QList<Ministry> mine;
    MinistriesDirectoryView view;
    QString query;
    MinistriesDirectorySection section;
    bool mineHeader;
    int gap;
    QList<qint64> cards;
    MinistriesListEmpty empty;
  };
  MinistriesDirectoryData onlyOwn;
  onlyOwn.cards = {card(1, u"Worship"_s), card(7, u"Prayer"_s, true)};
  MinistriesDirectoryData empty;
  const std::vector<Case> cases = {
      {"own rows and other cards",
       kMine,
       {.data = &data},
       u""_s,
       MinistriesDirectorySection::cards,
       true,
       24,
       {5, 8},
       MinistriesListEmpty::none},
      // "team" hides Worship from the rows, and its card (named "Worship team") still stays out.
      {"search keeps own cards out",
       kMine,
       {.data = &data},
       u"team"_s,
       MinistriesDirectorySection::hidden,
       false,
       8,
       {},
       MinistriesListEmpty::nothingFound},
      {"no other card, no further page",
       kMine,
       {.data = &onlyOwn},
       u""_s,
       MinistriesDirectorySection::hidden,
       false,
       24,
       {},
       MinistriesListEmpty::none},
      {"no ministry of one's own",
       {},
       {.data = &data},
       u""_s,
       MinistriesDirectorySection::cards,
       false,
       8,
       {1, 5, 8},
       MinistriesListEmpty::none},
      {"directory loading",
       kMine,
       {.loading = true},
       u""_s,
       MinistriesDirectorySection::loading,
       true,
       24,
       {},
       MinistriesListEmpty::none},
      {"directory failed without data",
       kMine,
       {.error = error},
       u""_s,
       MinistriesDirectorySection::failed,
       true,
       24,
       {},
       MinistriesListEmpty::none},
      {"a later failure keeps the data",
       kMine,
       {.data = &data, .error = error},
       u""_s,
       MinistriesDirectorySection::cards,
       true,
       24,
       {5, 8},
       MinistriesListEmpty::none},
      {"nothing matches",
       kMine,
       {.data = &data},
       u"zzz"_s,
       MinistriesDirectorySection::hidden,
       false,
       8,
       {},
       MinistriesListEmpty::nothingFound},
      {"nothing at all",
       {},
       {.data = &empty},
       u""_s,
       MinistriesDirectorySection::hidden,
       false,
       8,
       {},
       MinistriesListEmpty::allEmpty},
  };
  for (const Case& c : cases) {
    const MinistriesListContent content = ministriesListContent(c.mine, c.view, c.query);
    EXPECT_EQ(content.directory, c.section) << c.what;
    EXPECT_EQ(content.mineHeader, c.mineHeader) << c.what;
    EXPECT_EQ(content.allHeaderGap, c.gap) << c.what;
    EXPECT_EQ(cardIds(content), c.cards) << c.what;
    EXPECT_EQ(content.empty, c.empty) << c.what;
  }
}

TEST(MinistriesListRulesTest, ThePartialHintCountsEveryLoadedCardWhileMorePagesWait) {
  MinistriesDirectoryData data;
  data.cards = {card(5, u"Hospitality"_s), card(8, u"Youth camp"_s), card(9, u"Ushers"_s)};
  data.hasMore = true;
  data.nextCursor = u"3"_s;
  // No card matches, but a further page may: the section stays with the hint and "Show more".
  MinistriesListContent searching = ministriesListContent({}, {.data = &data}, u"zzz"_s);
  EXPECT_EQ(searching.directory, MinistriesDirectorySection::cards);
  EXPECT_EQ(searching.partialHintCount, 3);
  EXPECT_TRUE(searching.loadMore);
  EXPECT_EQ(searching.empty, MinistriesListEmpty::none);
  EXPECT_EQ(ministriesListContent({}, {.data = &data}, u""_s).partialHintCount, std::nullopt);
  data.hasMore = false;
  searching = ministriesListContent({}, {.data = &data}, u"zzz"_s);
  EXPECT_EQ(searching.partialHintCount, std::nullopt);
  EXPECT_EQ(searching.empty, MinistriesListEmpty::nothingFound);
}

TEST(MinistriesListRulesTest, OnlyAdminsAndResponsiblesPin) {
  const std::vector<std::pair<MinistryViewerRole, bool>> cases = {{MinistryViewerRole::admin, true},
                                                                  {MinistryViewerRole::responsible, true},
                                                                  {MinistryViewerRole::leader, false},
                                                                  {MinistryViewerRole::member, false},
                                                                  {MinistryViewerRole::unknown, false}};
  for (const auto& [role, pins] : cases) {
    EXPECT_EQ(ministryOffersPin(ministry(1, u"A"_s, {}, false, role)), pins) << toString(role).toStdString();
  }
}

TEST(MinistriesListRulesTest, FilterCardsByTheTrimmedLowerCasedQuery) {
  const QList<api::MinistryDirectoryCard> cards = {card(1, u"Hospitality"_s), card(2, u"Прославление"_s)};
  EXPECT_EQ(filterMinistryDirectoryCards(cards, u"  "_s), cards);
  EXPECT_EQ(filterMinistryDirectoryCards(cards, u" HOSP "_s), QList<api::MinistryDirectoryCard>{cards[0]});
  EXPECT_EQ(filterMinistryDirectoryCards(cards, u"СЛАВ"_s), QList<api::MinistryDirectoryCard>{cards[1]});
}

}  // namespace
}  // namespace halvoren
