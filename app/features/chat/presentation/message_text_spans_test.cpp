#include "app/features/chat/presentation/message_text_spans.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/message_bubble_row.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/testing/painted_lines.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr double kTextWidth = 400;
constexpr double kRowWidth = 600;

using foundation::testing::inkBands;

class MessageTextLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    labels_ =
        std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  }
  void TearDown() override { clearApplicationTheme(); }

  QImage painted(MessageTextSpans& spans) {
    const QSizeF size = spans.layOut(kTextWidth, kitFont(&view_, TextStyles::body));
    QImage image(QSize(int(kTextWidth), std::max(1, int(std::ceil(size.height())))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    spans.paint(painter, QPointF(0, 0), Qt::black, Qt::black);
    return image;
  }

  double rowHeight(const QString& text) {
    ChatMessage m;
    m.id = 1;
    m.localId = u"srv-1"_s;
    m.senderId = 3;
    m.content = TextContent{text};
    MessageDisplayItem item;
    item.key = messageRowKey(m);
    item.message = &m;
    MessageBubbleRow row(item, MessageBubbleInputs{labels_, {}, true, false, nullptr, nullptr});
    return row.measure(kRowWidth, &view_);
  }

  QWidget view_;
  std::shared_ptr<const ChatListLabels> labels_;
};

// A message's own breaks ("\n" from Shift+Enter, "\r\n" from a pasted text) are lines of the bubble: painted as
// lines, the bubble as much taller as its lines, and a point on a later line hits that line's text. An empty
// line between two breaks and after a trailing one keeps its height.
TEST_F(MessageTextLinesTest, AMessagesLineBreaksArePaintedAsLines) {
  struct Case {
    const char* name;
    QString text;
    int paintedLines;  // lines with ink
    int lines;         // lines of height
    QString lastLine;  // the text a point on the last line hits
  };
  const Case cases[] = {
      {"no break", u"Hello from the desktop"_s, 1, 1, u"Hello"_s},
      {"\\n", u"Hello from the desktop\nsecond line\nthird"_s, 3, 3, u"third"_s},
      {"\\r\\n", u"Hello from the desktop\r\nsecond line"_s, 2, 2, u"second"_s},
      {"doubled", u"Hello\n\nthird"_s, 2, 3, u"third"_s},
      {"trailing", u"Hello\n"_s, 1, 2, QString()},
      {"with a link", u"see\nhttps://example.org\n@anna"_s, 3, 3, u"@anna"_s},
  };
  const QFont font = kitFont(&view_, TextStyles::body);
  const double oneRow = rowHeight(u"Hello"_s);
  for (const Case& c : cases) {
    MessageTextSpans spans(c.text, {});
    const QImage image = painted(spans);
    EXPECT_EQ(inkBands(image), c.paintedLines) << c.name;
    const double line = MessageTextSpans(u"Hello"_s, {}).layOut(kTextWidth, font).height();
    // An empty line is laid out a little lower than a line of text; it still takes its place.
    EXPECT_GT(spans.size().height(), (c.lines - 0.5) * line) << c.name;
    EXPECT_LT(spans.size().height(), (c.lines + 0.5) * line) << c.name;
    // The bubble grows by the lines of its text.
    EXPECT_NEAR(rowHeight(c.text) - oneRow, spans.size().height() - line, 1.5) << c.name;
    // What a point on the last line hits is that line's text.
    const int at = spans.positionAt(QPointF(1, spans.size().height() - line / 2));
    const QString shown = spans.shownText();
    EXPECT_EQ(shown.mid(at, c.lastLine.size()), c.lastLine) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
