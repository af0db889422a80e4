// The small facepile of reaction pills and poll results, as painted rows and its widget draw it.
#include "app/features/chat/presentation/chat_user_facepile.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"

#include "foundation/testing/painted_texts.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::PaintedTexts;

class ChatUserFacepileTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(ChatUserFacepileTest, EachFaceShowsOneLetterInAnyScript) {
  const QList<ChatUserPreview> users = {{1, u"Peter"_s, u"White"_s, std::nullopt, std::nullopt},
                                        {2, u"Мария"_s, u"Иванова"_s, std::nullopt, std::nullopt}};
  QWidget host;
  host.resize(100, 40);
  ChatUserFacepile pile(users, Qt::white, 20, 3, &host);
  host.show();
  PaintedTexts texts(pile.size());
  pile.render(&texts);
  QStringList letters = texts.texts();
  letters.sort();
  EXPECT_EQ(letters, (QStringList{u"P"_s, u"М"_s}));
  EXPECT_FALSE(texts.joined().contains(QChar(0x2026)));
}

// Five users give three faces, 2/3 of a face apart, the first over the second; a painted row draws them
// where it is told, as the widget does.
TEST_F(ChatUserFacepileTest, AtMostThreeFacesTwoThirdsApartTheFirstOnTop) {
  QList<ChatUserPreview> users;
  for (int i = 0; i < 5; ++i)
    users.append(
        ChatUserPreview{10 + i, i == 4 ? QString() : u"éva"_s, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(chatFacepileSize(1, 20), QSizeF(23, 23));
  EXPECT_NEAR(chatFacepileSize(3, 20).width(), 49.67, 0.01);
  EXPECT_EQ(chatFacepileSize(0, 20), QSizeF(0, 0));
  EXPECT_EQ(ChatUserFacepile::sizeOf(users), chatFacepileSize(3, 20));
  EXPECT_EQ(ChatUserFacepile::sizeOf({}), QSizeF(0, 0));

  QWidget host;
  ChatUserFacepile pile(users, Qt::white, 20, 3, &host);
  EXPECT_EQ(pile.sizeHint(), QSize(50, 23));

  // Painted into a row at (30, 5): three letters centred 13.33 apart.
  RowPictures pictures(96, [] {});
  PaintedTexts texts(QSize(120, 40));
  {
    QPainter p(&texts);
    ChatUserFacepile::paint(p, QPointF(30, 5), users, pictures, Qt::white, &host);
  }
  ASSERT_EQ(texts.runs().size(), 3) << texts.joined().toStdString();
  QList<double> starts;
  for (const PaintedTexts::Run& run : texts.runs()) {
    EXPECT_EQ(run.text, u"É"_s);
    starts.append(run.position.x());
  }
  std::sort(starts.begin(), starts.end());
  EXPECT_NEAR(starts[1] - starts[0], 13.33, 0.5);
  EXPECT_NEAR(starts[2] - starts[1], 13.33, 0.5);
  EXPECT_GT(starts[0], 30);

  // Where the first face covers the second's ring, the first's colour shows.
  QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    ChatUserFacepile::paint(p, QPointF(30, 5), users, pictures, Qt::white, &host);
  }
  const QColor overlap = image.pixelColor(30 + 18, 5 + 8);
  EXPECT_EQ(overlap, halvorenAccentColor(&host, 10)) << overlap.name().toStdString();
  EXPECT_NE(overlap, halvorenAccentColor(&host, 11));
}

}  // namespace
}  // namespace halvoren
