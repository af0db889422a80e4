#include "app/features/chat/presentation/media_mosaic_layout.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

void expectTiles(const QList<MosaicTile>& actual, const QList<QRectF>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(actual[i].toString().toStdString());
    EXPECT_EQ(actual[i].index, i);
    EXPECT_NEAR(actual[i].rect.left(), expected[i].left(), 0.01);
    EXPECT_NEAR(actual[i].rect.top(), expected[i].top(), 0.01);
    EXPECT_NEAR(actual[i].rect.width(), expected[i].width(), 0.01);
    EXPECT_NEAR(actual[i].rect.height(), expected[i].height(), 0.01);
  }
}

TEST(MosaicLayoutTest, PlacesSmallAlbumsByTheirShapes) {
  struct Case {
    const char* name;
    QList<double> ratios;
    double maxWidth;
    double maxHeight;
    QList<QRectF> tiles;
  };
  const Case cases[] = {
      {"empty", {}, 300, 400, {}},
      {"one too wide is cropped to 2:1", {3.0}, 300, 400, {{0, 0, 300, 150}}},
      {"one too tall is cropped to 1:2", {0.25}, 300, 400, {{0, 0, 200, 400}}},
      {"two similar wide ones are stacked",
       {1.5, 1.6},
       300,
       400,
       {{0, 0, 300, 187.5}, {0, 189.5, 300, 187.5}}},
      {"two wide ones of different ratios share the width",
       {1.3, 1.9},
       300,
       400,
       {{0, 0, 149, 149 / 1.9}, {151, 0, 149, 149 / 1.9}}},
      {"wide beside narrow: a justified row capped at the height",
       {2.0, 0.5},
       300,
       100,
       {{0, 0, 200, 100}, {202, 0, 50, 100}}},
      {"three behind a wide lead",
       {1.5, 1.0, 1.0},
       300,
       400,
       {{0, 0, 300, 200}, {0, 202, 149, 149}, {151, 202, 149, 149}}},
      {"four behind a wide lead",
       {2.0, 1.0, 1.0, 1.0},
       300,
       400,
       {{0, 0, 300, 150},
        {0, 152, 296.0 / 3, 296.0 / 3},
        {296.0 / 3 + 2, 152, 296.0 / 3, 296.0 / 3},
        {2 * (296.0 / 3 + 2), 152, 296.0 / 3, 296.0 / 3}}},
      {"five squares in rows of two and three",
       {1, 1, 1, 1, 1},
       300,
       400,
       {{0, 0, 149, 149},
        {151, 0, 149, 149},
        {0, 151, 296.0 / 3, 296.0 / 3},
        {296.0 / 3 + 2, 151, 296.0 / 3, 296.0 / 3},
        {2 * (296.0 / 3 + 2), 151, 296.0 / 3, 296.0 / 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectTiles(mosaicLayout(c.ratios, c.maxWidth, c.maxHeight), c.tiles);
  }
}

TEST(MosaicLayoutTest, TallLeadArrangementsEndTheirColumnsAsDescribed) {
  // Three items: the bottom-right tile takes what is left, so both columns end together, capped or not.
  for (const double maxHeight : {400.0, 150.0}) {
    const auto tiles = mosaicLayout({1.0, 0.7, 0.9}, 300, maxHeight);
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_NEAR(tiles[2].rect.bottom(), tiles[0].rect.bottom(), 1e-9) << maxHeight;
    EXPECT_NEAR(tiles[1].rect.height(), tiles[1].rect.width() / 0.7, 1e-9);
    EXPECT_NEAR(tiles[0].rect.width() + 2 + tiles[1].rect.width(), 300, 1e-9);
  }
  const double s = 1 / 0.7 + 1 / 0.9;
  EXPECT_NEAR(mosaicLayout({1.0, 0.7, 0.9}, 300, 400)[0].rect.height(), (298 * s + 2) / (s + 1), 1e-9);

  // Four items with the height capped: every right tile keeps its own height, the column runs past the left.
  const auto tiles = mosaicLayout({0.6, 1.0, 1.0, 1.0}, 300, 200);
  expectTiles(tiles, {{0, 0, 120, 200}, {122, 0, 178, 178}, {122, 180, 178, 178}, {122, 360, 178, 178}});
  EXPECT_EQ(mosaicSize(tiles), QSizeF(300, 538));
}

TEST(MosaicLayoutTest, GivesUpAboveSixteenItems) {
  EXPECT_EQ(mosaicLayout(QList<double>(16, 1.0), 300, 400).size(), 16);
  EXPECT_TRUE(mosaicLayout(QList<double>(17, 1.0), 300, 400).isEmpty());
  EXPECT_EQ(mosaicSize({}), QSizeF(0, 0));
  // Rows of the search always span the whole width.
  for (const auto& tile : mosaicLayout(QList<double>(16, 1.3), 300, 400)) {
    if (tile.index % 4 == 3) {
      EXPECT_NEAR(tile.rect.right(), 300, 1e-9);
    }
  }
}

}  // namespace
}  // namespace halvoren
