#include "app/core/ui/common/kit_shadow.h"

#include "app/core/ui/common/kit_painting.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A white page with one card: a grey rounded rectangle of 100 × 60 at (50, 50).
class ShadowCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

struct ShadowPage {
  QWidget page;
  ShadowCard* card = nullptr;

  ShadowPage() {
    page.resize(200, 200);
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::white);
    page.setPalette(palette);
    card = new ShadowCard(&page);
    card->setGeometry(50, 50, 100, 60);
  }
  QImage shot() { return page.grab().toImage(); }
};

const KitShadow kDarkShadow{QColor(0, 0, 0, 160), {0, 4}, 4};

TEST(KitRoundedShadowTest, TheShadowFallsBelowTheCardAndTheCardStillPaintsOverIt) {
  ShadowPage fixture;
  setKitRoundedShadow(fixture.card, kDarkShadow, 8);
  const QImage image = fixture.shot();

  EXPECT_LT(qGray(image.pixel(100, 112)), 240) << "just below the card, where the shadow falls";
  EXPECT_EQ(image.pixelColor(100, 80), QColor(200, 200, 200)) << "the card's own surface is not shaded";
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "far from the card";
  EXPECT_LT(qGray(image.pixel(100, 112)), qGray(image.pixel(100, 118)))
      << "the shadow fades away from the card";
}

TEST(KitRoundedShadowTest, TheEffectReachesAsFarAsTheBlurAndTheOffsetAndSwitchesOff) {
  ShadowPage fixture;
  setKitRoundedShadow(fixture.card, kDarkShadow, 8);
  QGraphicsEffect* effect = fixture.card->graphicsEffect();
  ASSERT_NE(effect, nullptr);
  const QRectF reach = effect->boundingRectFor(QRectF(0, 0, 100, 60));
  // Blur 4 plus 2 px of fade on every side of the card moved 4 px down.
  EXPECT_EQ(reach, QRectF(-6, -2, 112, 72));

  setKitRoundedShadow(fixture.card, kDarkShadow, 12);
  EXPECT_EQ(fixture.card->graphicsEffect(), effect) << "one effect, reshaped";

  setKitRoundedShadow(fixture.card, std::nullopt, 8);
  EXPECT_FALSE(effect->isEnabled());
  EXPECT_EQ(fixture.shot().pixelColor(100, 112), QColor(Qt::white));
}

TEST(KitRoundedShadowTest, APillsShadowRoundsItsEndsAsTheWidgetsSizeIsAtThePaint) {
  ShadowPage fixture;
  // Just under the card's left end: a corner of radius 8 casts shadow there, a pill's round end does not.
  const QPoint underLeftEnd(53, 113);
  setKitRoundedShadow(fixture.card, kDarkShadow, 8);
  EXPECT_LT(qGray(fixture.shot().pixel(underLeftEnd)), 240);

  setKitRoundedShadow(fixture.card, kDarkShadow, std::nullopt);
  EXPECT_GT(qGray(fixture.shot().pixel(underLeftEnd)), 250);
  EXPECT_LT(qGray(fixture.shot().pixel(100, 112)), 240) << "under the middle the pill still casts it";

  // Taller, the pill's ends are rounder: the middle of its lower edge moves down with it.
  fixture.card->setGeometry(50, 50, 100, 100);
  EXPECT_LT(qGray(fixture.shot().pixel(100, 152)), 240);
  EXPECT_GT(qGray(fixture.shot().pixel(underLeftEnd.x(), 153)), 250)
      << "a circle casts nothing at its corner";
}

// A filled square inside the card.
class ShadowCardChip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(20, 90, 200)); }
};

QStringList shadowWarnings;
void collectShadowWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg) shadowWarnings.append(message);
}

// The card and what it holds paint over the shadow whether or not a control inside has an effect of its own
// (the card is then drawn through a pixmap of its own), and painting warns of nothing.
TEST(KitRoundedShadowTest, TheCardAndItsContentPaintWithOrWithoutAnEffectInside) {
  struct Case {
    const char* name;
    bool innerEffect;
    bool innerEnabled;
  };
  const Case cases[] = {
      {"nothing inside has an effect", false, false},
      {"a control inside has an effect", true, true},
      {"a control inside has an effect switched off", true, false},
  };
  for (const Case& c : cases) {
    ShadowPage fixture;
    auto* chip = new ShadowCardChip(fixture.card);
    chip->setGeometry(10, 10, 20, 20);
    if (c.innerEffect) {
      auto* effect = new QGraphicsOpacityEffect(chip);
      effect->setOpacity(1.0);
      effect->setEnabled(c.innerEnabled);
      chip->setGraphicsEffect(effect);
    }
    setKitRoundedShadow(fixture.card, kDarkShadow, 8);
    shadowWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectShadowWarning);
    const QImage image = fixture.shot();
    qInstallMessageHandler(previous);

    EXPECT_TRUE(shadowWarnings.isEmpty()) << c.name << ": " << shadowWarnings.join(u'\n').toStdString();
    EXPECT_EQ(image.pixelColor(70, 70), QColor(20, 90, 200)) << c.name << ": the control inside";
    EXPECT_EQ(image.pixelColor(100, 80), QColor(200, 200, 200)) << c.name << ": the card's surface";
    EXPECT_LT(qGray(image.pixel(100, 112)), 240) << c.name << ": the shadow below";
  }
}

// Shadows are kept per shape: shapes of the same size each cast their own, whichever was painted first.
TEST(KitPaintShadowTest, ShapesOfTheSameSizeCastTheirOwnShadows) {
  const QRectF box(20, 20, 60, 40);
  const auto shadowOf = [&](const QPainterPath& shape) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    paintShadow(p, shape, QColor(0, 0, 0, 200), {0, 0}, 4);
    return image;
  };
  const QImage pill = shadowOf(pillPath(box));
  const QImage square = shadowOf(roundedRect(box, 1));
  const QImage pillAgain = shadowOf(pillPath(box));
  EXPECT_LT(qGray(square.pixel(21, 21)), qGray(pill.pixel(21, 21)))
      << "the square corner is shaded where the pill's round end leaves it light";
  EXPECT_EQ(pillAgain, pill) << "the same shape casts the same shadow again";
}

}  // namespace
}  // namespace halvoren
