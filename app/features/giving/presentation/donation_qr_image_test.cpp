// The saved QR image: its size, its white border, and modules that read back as the payload's code.
#include "app/features/giving/presentation/donation_qr_image.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(DonationQrImageTest, ThePngIsTheCodeOnWhiteInsideAnEightPercentBorder) {
  for (const QString& payload :
       {u"ST00012|Name=Grace Church|PersonalAcc=40703810|Sum=150000"_s, u"x"_s, QString(400, u'7')}) {
    const std::optional<QByteArray> png = renderDonationQrPng(payload);
    ASSERT_TRUE(png) << payload.size();
    const QImage image = QImage::fromData(*png, "PNG");
    ASSERT_EQ(image.size(), QSize(1024, 1024));
    for (int i = 0; i < 1024; ++i) {
      for (int edge = 0; edge < 81; ++edge) {
        ASSERT_EQ(image.pixel(edge, i), qRgb(255, 255, 255)) << "left " << edge << "," << i;
        ASSERT_EQ(image.pixel(1023 - edge, i), qRgb(255, 255, 255)) << "right " << edge << "," << i;
        ASSERT_EQ(image.pixel(i, edge), qRgb(255, 255, 255)) << "top " << i << "," << edge;
        ASSERT_EQ(image.pixel(i, 1023 - edge), qRgb(255, 255, 255)) << "bottom " << i << "," << edge;
      }
    }
    // Every module's centre has the module's colour: the code reads back as the payload's code at level M.
    const std::optional<QrCodeMatrix> code = encodeQrCodeM(payload);
    ASSERT_TRUE(code);
    const double module = 860.16 / code->width;
    int wrong = 0;
    for (int y = 0; y < code->width; ++y) {
      for (int x = 0; x < code->width; ++x) {
        const QRgb centre = image.pixel(int(81.92 + (x + 0.5) * module), int(81.92 + (y + 0.5) * module));
        if (centre != (code->at(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << payload.size();
  }
}

TEST(DonationQrImageTest, APayloadNoCodeHoldsGivesNoImage) {
  EXPECT_EQ(renderDonationQrPng(QString(5000, u'Я')), std::nullopt);
}

}  // namespace
}  // namespace halvoren
