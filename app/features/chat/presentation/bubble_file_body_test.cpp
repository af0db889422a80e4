// A file's bubble draws the name it was sent with in the order it was written: a control of bidirectional
// text in it ("photo\u202Egpj.exe", which would read "photoexe.jpg") is drawn as the "_" Save names it with.
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/l10n/locale_resolution.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The bubble body of a file sent as `name`, painted on white at the width a bubble gives it.
QImage paintedFileBody(const QString& name, const std::shared_ptr<const ChatListLabels>& labels,
                       const QWidget& view) {
  ChatMessage message;
  message.id = 1;
  message.localId = u"srv-1"_s;
  message.content = FileContent{.fileName = name, .sizeBytes = 2048, .mimeType = u"image/jpeg"_s};
  auto body = makeBubbleBody(BubbleBodyInputs{.message = message, .labels = labels});
  const QSizeF size = body->layOut(320, &view);
  QImage image(size.toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  body->paint(p, QPointF(1, 1), BubblePaint{.view = &view, .fill = Qt::white});
  p.end();
  return image;
}

TEST(BubbleFileBodyTest, ANameWithADirectionControlIsDrawnInTheOrderItWasWritten) {
  setApplicationTheme(HalvorenTheme::light());
  const auto labels =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  QWidget view;
  const QImage plain = paintedFileBody(u"photo_gpj.exe"_s, labels, view);
  EXPECT_NE(plain, paintedFileBody(u"photoexe.jpg"_s, labels, view)) << "the two names paint alike";
  const char16_t controls[] = {0x202E, 0x202D, 0x202B, 0x2066, 0x2067,
                               0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  for (const char16_t c : controls) {
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    EXPECT_EQ(paintedFileBody(u"photo"_s + QChar(c) + u"gpj.exe"_s, labels, view), plain)
        << "the name is not drawn as it was written";
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
