// How many lines of text a painted image shows: the runs of pixel rows that hold ink (alpha over a quarter),
// one run a line. A test paints a label or a text row onto a transparent image and counts them.
//
//   QImage image(size, QImage::Format_ARGB32_Premultiplied);
//   image.fill(Qt::transparent);
//   widget->render(&image);
//   EXPECT_EQ(foundation::testing::inkBands(image), 2);
//
// Tests only.
#pragma once

class QImage;

namespace halvoren::foundation::testing {

int inkBands(const QImage& image);

}  // namespace halvoren::foundation::testing
