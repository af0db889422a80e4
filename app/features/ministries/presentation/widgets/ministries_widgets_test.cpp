// The ministry rows: which bands a root and a child show, the leaders text, the directory card's leaders and
// description, the spoken row label in both languages, and the section caption.
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/widgets/ministry_directory_list_tile.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"

#include "app/core/ui/avatar/row_pictures.h"

#include "foundation/testing/painted_texts.h"
#include "halvoren_api/model/ministries_models.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

MinistryLeaderProfile leader(qint64 id, std::optional<QString> first,
                             std::optional<QString> last = std::nullopt) {
  MinistryLeaderProfile p;
  p.userId = id;
  p.firstName = std::move(first);
  p.lastName = std::move(last);
  return p;
}

Ministry ministryWith(std::optional<QString> description, QList<MinistryLeaderProfile> leaders) {
  Ministry m;
  m.id = 7;
  m.name = u"Worship team"_s;
  m.description = std::move(description);
  m.leaders = std::move(leaders);
  return m;
}

TEST(MinistryListTileTest, BandsByDepth) {
  const QList<MinistryLeaderProfile> two = {leader(1, u"Anna"_s, u"Li"_s), leader(2, u"Boris"_s)};
  struct Case {
    const char* name;
    std::optional<QString> description;
    QList<MinistryLeaderProfile> leaders;
    int depth;
    MinistryTileText expected;
  };
  const std::vector<Case> cases = {
      {"bare root", std::nullopt, {}, 0, {}},
      {"root with an empty description", u""_s, {}, 0, {}},
      {"root with description only",
       u"Sunday music"_s,
       {},
       0,
       {.detail = u"\u2068Sunday music\u2069"_s, .detailIsDescription = true}},
      {"root with everything",
       u"Sunday music"_s,
       two,
       0,
       {.detail = u"\u2068Sunday music\u2069"_s,
        .detailIsDescription = true,
        .faces = {{1, u"Anna Li"_s, std::nullopt}, {2, u"Boris"_s, std::nullopt}},
        .leadersLine = u"\u2068Anna Li\u2069, \u2068Boris\u2069"_s}},
      {"child never shows the description", u"Sunday music"_s, {}, 1, {}},
      {"child names its leaders in text only",
       u"Sunday music"_s,
       two,
       2,
       {.detail = u"\u2068Anna Li\u2069, \u2068Boris\u2069"_s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinistryListTile::textOf(ministryWith(c.description, c.leaders), c.depth), c.expected)
        << c.name;
  }
}

TEST(MinistryListTileTest, LeadersTextCountsOnlyNamedLeaders) {
  struct Case {
    QList<MinistryLeaderProfile> leaders;
    QString expected;
  };
  const std::vector<Case> cases = {
      {{}, u""_s},
      {{leader(1, u"Anna"_s), leader(2, u"Boris"_s)}, u"\u2068Anna\u2069, \u2068Boris\u2069"_s},
      {{leader(1, u"Anna"_s), leader(2, u"Boris"_s), leader(3, u"Vera"_s)},
       u"\u2068Anna\u2069, \u2068Boris\u2069 +1"_s},
      // Leaders without a display name are neither shown nor counted.
      {{leader(1, std::nullopt), leader(2, u"Boris"_s), leader(3, u"  "_s), leader(4, u"Vera"_s)},
       u"\u2068Boris\u2069, \u2068Vera\u2069"_s},
  };
  for (const Case& c : cases) {
    const Ministry m = ministryWith(std::nullopt, c.leaders);
    EXPECT_EQ(facepileNamesLine(MinistryListTile::leadersOf(m)), c.expected) << c.expected.toStdString();
  }
}

TEST(MinistryDirectoryListTileTest, LeadersAndDescription) {
  api::MinistryDirectoryCard card;
  card.id = 3;
  card.name = u"Hospitality"_s;
  card.description = u"   "_s;
  api::MinistryDirectoryLeader a;
  a.userId = 1;
  a.firstName = u"Anna"_s;
  a.lastName = u"Li"_s;
  api::MinistryDirectoryLeader nameless;
  nameless.userId = 2;
  api::MinistryDirectoryLeader b;
  b.userId = 3;
  b.firstName = u"Boris"_s;
  api::MinistryDirectoryLeader c = b;
  c.userId = 4;
  c.firstName = u"Vera"_s;
  card.leaders = {a, nameless, b, c};
  EXPECT_EQ(MinistryDirectoryListTile::descriptionOf(card), std::nullopt);
  EXPECT_EQ(facepileNamesLine(MinistryDirectoryListTile::leadersOf(card)),
            u"\u2068Anna Li\u2069, \u2068Boris\u2069 +1"_s);
  card.description = u" Tea after service "_s;
  EXPECT_EQ(MinistryDirectoryListTile::descriptionOf(card), u" Tea after service "_s);
}

TEST(MinistryListTileTest, SpokenLabelInBothLanguages) {
  struct Case {
    const char* locale;
    qint64 members;
    bool pinned;
    bool crossChurch;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"en", 0, false, false, u"\u2068Worship team\u2069, 0 members"_s},
      {"en", 1, true, false, u"\u2068Worship team\u2069, 1 member, Pinned"_s},
      {"ru", 0, false, true, u"\u2068Worship team\u2069, Межцерковное служение, 0 участников"_s},
      {"ru", 3, true, false, u"\u2068Worship team\u2069, 3 участника, Закреплено"_s},
      {"ru", 21, false, false, u"\u2068Worship team\u2069, 21 участник"_s},
  };
  for (const Case& c : cases) {
    QWidget view;
    view.setLocale(QLocale(QString::fromLatin1(c.locale)));
    Ministry m = ministryWith(std::nullopt, {});
    m.memberCount = c.members;
    m.isPinned = c.pinned;
    m.isCrossChurch = c.crossChurch;
    EXPECT_EQ(MinistryListTile::spokenLabel(m, 0, &view), c.expected) << c.locale << " " << c.members;
  }
  // What the row shows under the name is said after it: the description and the leaders beside their faces at
  // the root, the leaders' names alone below it.
  QWidget view;
  Ministry led = ministryWith(u"Sunday music"_s, {leader(1, u"Anna"_s, u"Li"_s), leader(2, u"Boris"_s)});
  led.memberCount = 2;
  EXPECT_EQ(
      MinistryListTile::spokenLabel(led, 0, &view),
      u"\u2068Worship team\u2069, \u2068Sunday music\u2069, \u2068Anna Li\u2069, \u2068Boris\u2069, 2 members"_s);
  EXPECT_EQ(MinistryListTile::spokenLabel(led, 1, &view),
            u"\u2068Worship team\u2069, \u2068Anna Li\u2069, \u2068Boris\u2069, 2 members"_s);
}

TEST(MinistryListTileTest, RowsKeepTheirHeightWithOrWithoutDividerAndGrowWithBands) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget view;
  const Ministry bare = ministryWith(std::nullopt, {});
  const Ministry full = ministryWith(u"Sunday music"_s, {leader(1, u"Anna"_s)});
  EXPECT_EQ(MinistryListTile::measure(bare, 0, &view), MinistryListTile::kMinHeight);
  EXPECT_GT(MinistryListTile::measure(full, 0, &view), MinistryListTile::measure(full, 1, &view));
  EXPECT_GE(MinistryListTile::measure(full, 1, &view), MinistryListTile::kMinHeight);
  // The avatar moves with the depth.
  const QRectF box(0, 0, 400, 68);
  EXPECT_DOUBLE_EQ(MinistryListTile::avatarBox(box, 2).left() - MinistryListTile::avatarBox(box, 0).left(),
                   40);
  clearApplicationTheme();
}

TEST(MinistryListTileTest, LeadersFacesShowOneLetterInAnyScript) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget view;
  const RowPictures pictures(MinistryListTile::kThumbSize, [] {});
  const Ministry ministry =
      ministryWith(std::nullopt, {leader(1, u"Peter"_s, u"White"_s), leader(2, u"Мария"_s, u"Иванова"_s)});
  api::MinistryDirectoryCard card;
  card.id = 3;
  card.name = u"Hospitality"_s;
  for (const auto& [id, first, last] :
       {std::tuple{1, u"Peter"_s, u"White"_s}, std::tuple{2, u"Мария"_s, u"Иванова"_s}}) {
    api::MinistryDirectoryLeader l;
    l.userId = id;
    l.firstName = first;
    l.lastName = last;
    card.leaders.append(l);
  }
  const std::function<void(QPainter&)> tiles[] = {
      [&](QPainter& p) {
        MinistryListTile::paint(p, QRectF(0, 0, 600, MinistryListTile::measure(ministry, 0, &view)), ministry,
                                {}, pictures, &view);
      },
      [&](QPainter& p) {
        MinistryDirectoryListTile::paint(
            p, QRectF(0, 0, 600, MinistryDirectoryListTile::measure(card, &view)), card, {}, pictures, &view);
      },
  };
  for (const auto& paintTile : tiles) {
    foundation::testing::PaintedTexts texts(QSize(600, 120));
    {
      QPainter p(&texts);
      paintTile(p);
    }
    EXPECT_TRUE(texts.texts().contains(u"P"_s)) << texts.joined().toStdString();
    EXPECT_TRUE(texts.texts().contains(u"М"_s)) << texts.joined().toStdString();
    EXPECT_FALSE(texts.joined().contains(QChar(0x2026))) << texts.joined().toStdString();
  }
  clearApplicationTheme();
}

TEST(MinistrySectionHeaderTest, CaptionAndAction) {
  EXPECT_EQ(MinistrySectionHeader::captionOf(u"Leaders"_s, 3), u"LEADERS · 3"_s);
  EXPECT_EQ(MinistrySectionHeader::captionOf(u"Чаты"_s, std::nullopt), u"ЧАТЫ"_s);
  int taps = 0;
  MinistrySectionHeader plain(u"Chats"_s);
  plain.tap();
  EXPECT_FALSE(plain.hasAction());
  MinistrySectionHeader withAction(u"Leaders"_s, 2, u"Edit"_s, [&] { ++taps; });
  withAction.tap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(withAction.actionLabel(), u"Edit"_s);
  // A label without an action is dropped: there is nothing for it to do.
  MinistrySectionHeader labelOnly(u"Leaders"_s, std::nullopt, u"Edit"_s, {});
  EXPECT_EQ(labelOnly.actionLabel(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
