// The shared calendar controls.
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/calendar/presentation/widgets/calendar_color_dot.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"

#include <QtCore/QLocale>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(CalendarWidgetsTest, SectionHeaderShowsItsTextUpperCasedInTheLocale) {
  setApplicationTheme(HalvorenTheme::light());
  EventFormSectionHeader header(u"Пятница, 12 марта"_s);
  header.setLocale(QLocale(QLocale::Russian));
  EXPECT_EQ(header.shownText(), u"ПЯТНИЦА, 12 МАРТА"_s);
  header.setText(u"when"_s);
  EXPECT_EQ(header.shownText(), u"WHEN"_s);
  clearApplicationTheme();
}

TEST(CalendarWidgetsTest, ColorDotPaintsItsColourAtItsOpacity) {
  CalendarColorDot dot(QColor(200, 0, 0));
  EXPECT_EQ(dot.size(), QSize(12, 12));
  const auto centre = [&] {
    QImage image(dot.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    dot.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.pixelColor(6, 6);
  };
  EXPECT_EQ(centre(), QColor(200, 0, 0));
  dot.setOpacity(0.35);
  EXPECT_NEAR(centre().alphaF(), 0.35, 0.02);
}

}  // namespace
}  // namespace halvoren
