#include "app/core/ui/common/kept_text.h"

#include "app/core/theme/text_styles.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct KeptTextCase {
  const char* name;
  QString text;
  QRectF box;
  TextOptions options;
};

QImage keptTextCanvas() {
  QImage image(QSize(320, 120), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

const KeptTextCase kKeptTextCases[] = {
    {"one line, centred vertically",
     u"Anna Petrova"_s,
     {10, 10, 200, 40},
     {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false}},
    {"cut with an ellipsis",
     u"A sender name far too long for the narrow box it is given"_s,
     {4, 4, 120, 30},
     {.maxLines = 1, .wrap = false}},
    {"wrapped, then cut on the second line",
     u"Which day suits everyone for the clean-up of the hall?"_s,
     {0, 0, 150, 100},
     {.maxLines = 2}},
    {"initials in the middle",
     u"АП"_s,
     {100, 20, 40, 40},
     {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false}},
    {"right aligned at the bottom",
     u"75%"_s,
     {200, 0, 44, 80},
     {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignBottom}},
};

// The cached text must be indistinguishable from drawText: the bubbles look as they did.
TEST(KeptTextTest, DrawsWhatDrawTextDrawsAndGivesItsHeight) {
  const QFont font = kitFont(TextStyles::callout);
  for (const auto& c : kKeptTextCases) {
    SCOPED_TRACE(c.name);
    QImage expected = keptTextCanvas();
    double expectedHeight = 0;
    {
      QPainter p(&expected);
      expectedHeight = drawText(p, c.box, c.text, font, Qt::darkBlue, c.options);
    }
    KeptText text;
    EXPECT_EQ(text.height(c.text, font, c.box.width(), c.options),
              textHeight(c.text, font, c.box.width(), c.options));
    for (int pass = 0; pass < 2; ++pass) {  // the second from the kept layout
      QImage drawn = keptTextCanvas();
      QPainter p(&drawn);
      EXPECT_EQ(text.draw(p, c.box, c.text, font, Qt::darkBlue, c.options), expectedHeight);
      p.end();
      EXPECT_EQ(drawn, expected) << "pass " << pass;
    }
  }
}

// One KeptText drawn with another text, font, width or options draws that, never the layout it kept.
TEST(KeptTextTest, LaysOutAgainWhenWhatItDependsOnChanges) {
  const QFont font = kitFont(TextStyles::callout);
  QFont bigger = kitFont(TextStyles::callout, 1.3);
  const TextOptions oneLine{.maxLines = 1, .wrap = false};
  struct Draw {
    QString text;
    QFont font;
    QRectF box;
    TextOptions options;
  };
  const Draw draws[] = {
      {u"09:05"_s, font, {0, 0, 200, 30}, oneLine},
      {u"09:12"_s, font, {0, 0, 200, 30}, oneLine},
      {u"09:12"_s, bigger, {0, 0, 200, 30}, oneLine},
      {u"A longer line that the width cuts"_s, bigger, {0, 0, 200, 30}, oneLine},
      {u"A longer line that the width cuts"_s, bigger, {0, 0, 90, 30}, oneLine},
      {u"A longer line that the width cuts"_s, bigger, {0, 0, 90, 100}, {.maxLines = 0}},
      {u"A longer line that the width cuts"_s,
       bigger,
       {0, 0, 90, 100},
       {.maxLines = 0, .alignment = Qt::AlignRight}},
  };
  KeptText text;
  for (const auto& d : draws) {
    SCOPED_TRACE(d.text.toStdString() + " at " + std::to_string(d.box.width()));
    QImage expected = keptTextCanvas();
    QImage drawn = keptTextCanvas();
    {
      QPainter p(&expected);
      drawText(p, d.box, d.text, d.font, Qt::black, d.options);
    }
    {
      QPainter p(&drawn);
      text.draw(p, d.box, d.text, d.font, Qt::black, d.options);
    }
    EXPECT_EQ(drawn, expected);
  }
}

}  // namespace
}  // namespace halvoren
