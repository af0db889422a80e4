#include "app/core/ui/media/picture_painting.h"

#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_notes_testing.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A 100 × 50 picture: red on its left half, blue on its right.
QImage halves() {
  QImage image(100, 50, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QPainter p(&image);
  p.fillRect(0, 0, 50, 50, Qt::red);
  return image;
}

QString stateOf(const QList<PaintedPicture>& pictures) {
  return pictures.size() == 1 ? pictureStateName(pictures.first().state)
                              : QStringLiteral("%1 pictures").arg(pictures.size());
}

TEST(PicturePaintingTest, NotesWhatShowedInTheBoxTheWidgetShowsItAt) {
  PictureNotesOn notes;
  const QImage image = halves();
  const QImage empty;
  struct Case {
    const char* what;
    const QImage* image;
    PictureState missing;
    QString noted;
    bool placeholderPainted;
  };
  const Case cases[] = {
      {"an image", &image, PictureState::loading, QStringLiteral("image"), false},
      {"an image still on its way", nullptr, PictureState::loading, QStringLiteral("loading"), true},
      {"no image to show", nullptr, PictureState::placeholder, QStringLiteral("placeholder"), true},
      {"an image that could not be decoded", &empty, PictureState::placeholder, QStringLiteral("placeholder"),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool placeholderPainted = false;
    bool drawn = false;
    PaintingWidget widget([&](QPainter& p) {
      // A list row painted at its place in a zoomed view.
      p.translate(30, 20);
      p.scale(2, 2);
      drawn = paintPicture(p, PictureFrame{.box = QRectF(5, 5, 40, 30)}, c.image, c.missing,
                           [&] { placeholderPainted = true; });
    });
    widget.resize(200, 160);
    const QList<PaintedPicture> shown = picturesPainted(widget);
    EXPECT_EQ(stateOf(shown), c.noted);
    EXPECT_EQ(shown.value(0).box, QRect(40, 30, 80, 60));
    EXPECT_EQ(placeholderPainted, c.placeholderPainted);
    EXPECT_EQ(drawn, !c.placeholderPainted);
  }
}

TEST(PicturePaintingTest, DrawsTheImageByItsFitCutToTheFrame) {
  const QImage image = halves();
  const QRectF box(20, 20, 40, 40);
  QPainterPath circle;
  circle.addEllipse(box);
  struct Probe {
    QPoint at;
    QColor color;
  };
  struct Case {
    const char* what;
    PictureFrame frame;
    QList<Probe> probes;
  };
  const QColor none(Qt::white);
  const Case cases[] = {
      // 80 × 40 around the box's centre, its overflow cut at the box.
      {"cover",
       {.box = box},
       {{{21, 40}, Qt::red}, {{58, 40}, Qt::blue}, {{21, 21}, Qt::red}, {{18, 40}, none}, {{62, 40}, none}}},
      // 40 × 20 in the middle of the box, the box's top and bottom left bare.
      {"contain",
       {.box = box, .fit = PictureFit::contain},
       {{{21, 40}, Qt::red}, {{58, 40}, Qt::blue}, {{40, 25}, none}, {{40, 55}, none}}},
      // Squeezed into the box.
      {"fill",
       {.box = box, .fit = PictureFit::fill},
       {{{21, 21}, Qt::red}, {{38, 58}, Qt::red}, {{42, 58}, Qt::blue}, {{18, 40}, none}}},
      // Drawn whole, for the painter's own clip to cut.
      {"cover cut by the painter",
       {.box = box, .painterClips = true},
       {{{21, 40}, Qt::red},
        {{58, 40}, Qt::blue},
        {{10, 40}, Qt::red},
        {{70, 40}, Qt::blue},
        {{40, 18}, none}}},
      // Covering the box, cut to the circle.
      {"cover in a circle",
       {.box = box, .clip = circle},
       {{{22, 40}, Qt::red}, {{57, 40}, Qt::blue}, {{21, 21}, none}, {{58, 58}, none}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage canvas(80, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    EXPECT_TRUE(paintPicture(p, c.frame, &image));
    p.end();
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(QColor(canvas.pixel(probe.at)), probe.color) << "at " << probe.at.x() << "," << probe.at.y();
    }
  }
}

TEST(PicturePaintingTest, APainterOfAnImageNotesNothing) {
  PictureNotesOn notes;
  QImage canvas(80, 80, QImage::Format_ARGB32);
  QPainter p(&canvas);
  const QImage image = halves();
  paintPicture(p, PictureFrame{.box = QRectF(0, 0, 40, 40)}, &image);
  p.end();
  PaintingWidget widget([](QPainter&) {});
  EXPECT_TRUE(picturesPainted(widget).isEmpty());
}

}  // namespace
}  // namespace halvoren
