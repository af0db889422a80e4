#include "app/core/theme/text_styles.h"

#include "app/core/theme/app_fonts.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace halvoren {
namespace {

// The font files of the system's that this process has open (the font engine maps each face it opens).
QSet<QString> mappedSystemFontFiles() {
  QSet<QString> files;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype at = line.indexOf("/usr/");
    if (at >= 0 && line.contains("/fonts/")) files.insert(QString::fromUtf8(line.mid(at)));
  }
  return files;
}

// Text that no kit style reaches (a widget without a font of its own, a tooltip, a menu, what a style measures
// or a painter draws before it is given a font) reads and draws in Inter, so that the client opens no face of
// the system's for it.
TEST(KitApplicationFontTest, TextThatNoKitStyleReachesIsInInterAndOpensNoSystemFace) {
  ASSERT_TRUE(loadAppFonts());
  const QFont before = QApplication::font();
  const QSet<QString> mappedBefore = mappedSystemFontFiles();
  useKitFontAsApplicationDefault();

  QLabel label(QStringLiteral("Chats"));
  QWidget plain;
  struct Case {
    const char* name;
    QFont font;
  };
  const Case cases[] = {
      {"the application's font", QApplication::font()},
      {"a widget without a font of its own", plain.font()},
      {"a label", label.font()},
      {"a tooltip", QApplication::font("QTipLabel")},
      {"a menu", QApplication::font("QMenu")},
  };
  QImage canvas(200, 40, QImage::Format_ARGB32_Premultiplied);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QFontInfo(c.font).family(), QStringLiteral("Inter"));
    QPainter painter(&canvas);
    painter.setFont(c.font);
    painter.drawText(canvas.rect(), QStringLiteral("Chats · Чаты 12:45"));
  }
  const QSet<QString> opened = mappedSystemFontFiles() - mappedBefore;
  EXPECT_TRUE(opened.isEmpty()) << QStringList(opened.cbegin(), opened.cend()).join(u", ").toStdString();
  QApplication::setFont(before);
}

}  // namespace
}  // namespace halvoren
