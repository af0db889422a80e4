// A link's QR code is made at error correction level H (read back from the symbol's own format bits, both
// copies) in the smallest version that holds the text.
#include "app/core/ui/qr/qr_code_matrix.h"
#include "app/core/ui/qr/qr_code_matrix_testing.h"

#include "app/core/deeplink/halvoren_link.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace qr_code_matrix_test {

using namespace Qt::StringLiterals;

TEST(QrCodeMatrixTest, TheCodeIsLevelHInTheSmallestVersionThatHoldsTheText) {
  const QStringList texts = {
      buildUserShareUrl(u"anna"_s),
      buildUserScanUrl(u"maria.ivanova_1"_s, u"eyJ1IjoxMDJ9.c2VyaWFsLTEyMzQ1Njc4.cmFuZG9tLWJ5dGVzLWhlcmU"_s)};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const std::optional<QrCodeMatrix> m = encodeQrCodeH(text);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->width, 17 + 4 * m->version);
    EXPECT_EQ(qrFormatLevel(*m), kQrLevelH);
    EXPECT_EQ(qrSecondFormatLevel(*m), kQrLevelH);
    // Level H holds at most 7, 14, 24, 34, 44, 58 bytes in versions 1 to 6: the smallest that fits.
    const int capacity[] = {0, 7, 14, 24, 34, 44, 58, 64, 84, 98, 119};
    const int bytes = int(text.toUtf8().size());
    ASSERT_LT(m->version, 11);
    EXPECT_LE(bytes, capacity[m->version]);
    EXPECT_GT(bytes, capacity[m->version - 1]) << "a smaller version would have held it";
  }
}

}  // namespace qr_code_matrix_test
}  // namespace halvoren
