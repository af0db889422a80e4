#include "app/core/ui/common/kit_label.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "foundation/testing/painted_lines.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kKitLabelLongText = u"Leading small groups in the local church, with a long title that wraps"_s;

class KitLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }

  static KitLabel* labelIn(QWidget* parent, const QString& text, int maxLines, QSize size) {
    auto* label = new KitLabel(
        text, TextStyles::body, [](const QWidget*) { return QColor(Qt::black); }, parent);
    label->setMaxLines(maxLines);
    label->resize(size);
    return label;
  }
  // The widget alone, over nothing.
  static QImage shot(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
  }
};

// What the label draws is what the kit's drawText draws in its rectangle with the same settings.
TEST_F(KitLabelTest, PaintsWhatDrawTextPaints) {
  struct Case {
    const char* name;
    QString text;
    int maxLines;
    Qt::Alignment alignment;
    QSize size;
  };
  const Case cases[] = {
      {"one line, fits", u"Hall 2"_s, 1, Qt::AlignLeft | Qt::AlignVCenter, {160, 30}},
      {"one line, cut with an ellipsis", kKitLabelLongText, 1, Qt::AlignLeft | Qt::AlignVCenter, {160, 30}},
      {"two lines, the second cut", kKitLabelLongText, 2, Qt::AlignLeft | Qt::AlignTop, {140, 60}},
      {"unlimited lines, centred", kKitLabelLongText, 0, Qt::AlignCenter, {140, 160}},
      {"right, at the bottom", u"Молитва и пост"_s, 1, Qt::AlignRight | Qt::AlignBottom, {200, 40}},
  };
  for (const Case& c : cases) {
    QWidget root;
    KitLabel* label = labelIn(&root, c.text, c.maxLines, c.size);
    label->setAlignment(c.alignment);
    const QImage drawn = shot(label);

    QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      drawText(p, QRectF(QPointF(0, 0), QSizeF(c.size)), c.text, kitFont(label, TextStyles::body), Qt::black,
               {.maxLines = c.maxLines, .alignment = c.alignment, .wrap = c.maxLines != 1});
    }
    EXPECT_EQ(drawn, expected) << c.name;
  }
}

// A label painted and measured once, then changed: it paints and measures as a label made with the new
// settings, never what it laid out before.
TEST_F(KitLabelTest, AChangeAfterTheFirstPaintIsPaintedAndMeasuredAnew) {
  struct Case {
    const char* name;
    std::function<void(QWidget& root, KitLabel& label)> change;
  };
  HalvorenTheme larger = HalvorenTheme::light();
  larger.textScale = 1.3;
  const Case cases[] = {
      {"the text",
       [](QWidget&, KitLabel& l) { l.setText(u"Семейные ценности и служение детям в церкви"_s); }},
      {"the width", [](QWidget&, KitLabel& l) { l.resize(90, l.height()); }},
      {"the line limit", [](QWidget&, KitLabel& l) { l.setMaxLines(1); }},
      {"the alignment", [](QWidget&, KitLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
      {"the text scale of the theme", [larger](QWidget& root, KitLabel&) { setTheme(&root, larger); }},
      {"the application's theme", [larger](QWidget&, KitLabel&) { setApplicationTheme(larger); }},
  };
  for (const Case& c : cases) {
    QWidget root;
    KitLabel* label = labelIn(&root, kKitLabelLongText, 3, {150, 90});
    (void)shot(label);
    for (int width : {150, 90, 10000}) (void)label->heightForWidth(width);
    (void)label->sizeHint();

    c.change(root, *label);
    KitLabel* fresh = labelIn(&root, kKitLabelLongText, 3, {150, 90});
    c.change(root, *fresh);

    EXPECT_EQ(shot(label), shot(fresh)) << c.name;
    for (int width : {150, 90, 10000})
      EXPECT_EQ(label->heightForWidth(width), fresh->heightForWidth(width)) << c.name << " at " << width;
    EXPECT_EQ(label->sizeHint(), fresh->sizeHint()) << c.name;
    EXPECT_EQ(label->naturalWidth(), fresh->naturalWidth()) << c.name;
    setApplicationTheme(HalvorenTheme::light());
  }
}

// Heights for many widths in turn (a layout pass asks several): each is the height of the text at that width.
TEST_F(KitLabelTest, HeightsForManyWidthsStayTheHeightsAtThoseWidths) {
  QWidget root;
  KitLabel* label = labelIn(&root, kKitLabelLongText, 0, {150, 90});
  const QFont font = kitFont(label, TextStyles::body);
  for (int round = 0; round < 2; ++round) {
    for (int width : {60, 90, 120, 150, 200, 400, 90, 60}) {
      EXPECT_EQ(label->heightForWidth(width),
                static_cast<int>(std::ceil(textHeight(kKitLabelLongText, font, width, {.maxLines = 0}))))
          << width;
    }
  }
}

using foundation::testing::inkBands;

// A text's own breaks start lines of their own in every form the text may come with; an empty line between two
// breaks and one after a trailing break take a line's height.
TEST_F(KitLabelTest, ATextsLineBreaksArePaintedAsLines) {
  struct Case {
    const char* name;
    QString text;
    int paintedLines;  // lines with ink
    int lineHeights;   // the height, in lines
  };
  const Case cases[] = {
      {"no break", u"We sent a code to"_s, 1, 1},
      {"\\n", u"We sent a code to\n+79990000001"_s, 2, 2},
      {"\\r\\n", u"We sent a code to\r\n+79990000001"_s, 2, 2},
      {"a lone \\r", u"We sent\rcode"_s, 2, 2},
      {"doubled", u"First\n\nThird"_s, 2, 3},
      {"trailing", u"Only line\n"_s, 1, 2},
  };
  for (const Case& c : cases) {
    QWidget root;
    KitLabel* label = labelIn(&root, c.text, 0, {400, 200});
    const QFont font = kitFont(label, TextStyles::body);
    const double line = textHeight(u"Only line"_s, font, 400, {.maxLines = 0});
    const int height = label->heightForWidth(400);
    // An empty line is laid out a little lower than a line of text; it still takes its place.
    EXPECT_GT(height, (c.lineHeights - 0.5) * line) << c.name;
    EXPECT_LT(height, (c.lineHeights + 0.5) * line) << c.name;
    label->resize(400, height);
    EXPECT_EQ(inkBands(shot(label)), c.paintedLines) << c.name;
    // The natural width is the widest line's, not the whole text's on one line.
    if (c.paintedLines > 1) {
      EXPECT_LT(label->naturalWidth(), textWidth(u"We sent a code to +7999"_s, font)) << c.name;
    }
  }
}

// A one-line label shows a text of several lines on its one line, cut with an ellipsis when it does not fit.
TEST_F(KitLabelTest, AOneLineLabelShowsTheLinesOfItsTextOnOneLine) {
  QWidget root;
  KitLabel* label = labelIn(&root, u"Choir\npractice"_s, 1, {400, 30});
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QFont font = kitFont(label, TextStyles::body);
  EXPECT_NEAR(label->heightForWidth(400), textHeight(u"Choir"_s, font, 400), 1.0);
  EXPECT_EQ(inkBands(shot(label)), 1);
  QImage expected(label->size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::Antialiasing);
    drawText(p, QRectF(label->rect()), u"Choir practice"_s, font, Qt::black, {.maxLines = 1, .wrap = false});
  }
  EXPECT_EQ(shot(label), expected);
}

}  // namespace
}  // namespace halvoren
