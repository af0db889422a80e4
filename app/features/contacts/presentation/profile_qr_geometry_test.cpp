// The profile card's QR code: the avatar's disc covers only a small centre part that level H recovers and
// none of the finder patterns; the card's text and side for the width it is given.
#include "app/features/contacts/presentation/profile_qr_geometry.h"

#include "app/core/ui/qr/qr_code_matrix.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/features/contacts/presentation/my_qr_screen.h"
#include "app/features/contacts/presentation/profile_qr_card.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace profile_qr_geometry_test {

using namespace Qt::StringLiterals;

const QStringList& texts() {
  static const QStringList t = {
      buildUserShareUrl(u"anna"_s),
      buildUserScanUrl(u"maria.ivanova_1"_s, u"eyJ1IjoxMDJ9.c2VyaWFsLTEyMzQ1Njc4.cmFuZG9tLWJ5dGVzLWhlcmU"_s)};
  return t;
}

TEST(ProfileQrGeometryTest, TheAvatarCoversOnlyASmallCentrePartAndNoFinderPattern) {
  for (const QString& text : texts()) {
    const std::optional<QrCodeMatrix> m = encodeQrCodeH(text);
    ASSERT_TRUE(m);
    for (int side : {176, 220, 280}) {
      SCOPED_TRACE(text.toStdString() + " at " + std::to_string(side));
      const ProfileQrGeometry g = profileQrGeometry(side, m->width);
      EXPECT_DOUBLE_EQ(g.avatar.width(), 0.2 * side);
      EXPECT_EQ(g.avatar.center(), QPointF(side / 2.0, side / 2.0));
      const double radius = g.avatarDisc.width() / 2;
      int covered = 0;
      for (int y = 0; y < m->width; ++y) {
        for (int x = 0; x < m->width; ++x) {
          const QRectF cell(g.code.left() + x * g.moduleSide, g.code.top() + y * g.moduleSide, g.moduleSide,
                            g.moduleSide);
          // A module counts as covered when any part of it lies under the disc.
          const double dx = std::max(
              {cell.left() - g.avatarDisc.center().x(), 0.0, g.avatarDisc.center().x() - cell.right()});
          const double dy = std::max(
              {cell.top() - g.avatarDisc.center().y(), 0.0, g.avatarDisc.center().y() - cell.bottom()});
          if (dx * dx + dy * dy >= radius * radius) continue;
          ++covered;
          const bool inFinder =
              (x < 8 && y < 8) || (x >= m->width - 8 && y < 8) || (x < 8 && y >= m->width - 8);
          EXPECT_FALSE(inFinder) << x << "," << y;
        }
      }
      // Level H restores up to 30 % of the codewords; the disc must stay well inside that.
      EXPECT_LT(double(covered) / (m->width * m->width), 0.15) << covered << " of " << m->width * m->width;
    }
  }
}

TEST(ProfileQrGeometryTest, TheCardEncodesTheScanLinkOnlyWithAToken) {
  EXPECT_EQ(profileQrText(u"anna"_s, std::nullopt), buildUserShareUrl(u"anna"_s));
  EXPECT_EQ(profileQrText(u"anna"_s, u"a.b.c"_s), buildUserShareUrl(u"anna"_s) + u"#k=a.b.c"_s);
}

TEST(ProfileQrGeometryTest, TheOwnDisplayNameLeavesOutABlankLastName) {
  const struct {
    std::optional<QString> last;
    QString expected;
  } cases[] = {{u"Ivanova"_s, u"Maria Ivanova"_s},
               {u" Ivanova "_s, u"Maria Ivanova"_s},
               {std::nullopt, u"Maria"_s},
               {u"  "_s, u"Maria"_s}};
  for (const auto& c : cases) {
    api::UserProfileResponse profile;
    profile.firstName = u"Maria"_s;
    profile.lastName = c.last;
    EXPECT_EQ(profileDisplayName(profile), c.expected);
  }
}

TEST(ProfileQrGeometryTest, TheCardSideIsTheWidthLessFortyUpToTwoHundredEighty) {
  const std::pair<double, int> cases[] = {{260, 220}, {320, 280}, {500, 280}, {40, 0}, {10, 0}, {0, 0}};
  for (const auto& [width, side] : cases) EXPECT_EQ(myQrCardSize(width), side) << width;
}

}  // namespace profile_qr_geometry_test
}  // namespace halvoren
