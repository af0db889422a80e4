#include "app/core/theme/text_styles.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QRawFont>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace halvoren {

namespace {
constexpr double kMaxTextScale = 1.3;

// The system's colour emoji face, tried for every character Inter lacks (flags, pictographs) before the
// system's own fallbacks, which on Linux may draw them as empty boxes or in black and white.
#if defined(Q_OS_WIN)
constexpr char kEmojiFamily[] = "Segoe UI Emoji";
#elif defined(Q_OS_MACOS)
constexpr char kEmojiFamily[] = "Apple Color Emoji";
#else
constexpr char kEmojiFamily[] = "Noto Color Emoji";
#endif

// Inter, then the bundled cuts for the shipped texts in scripts Inter lacks, then colour emoji.
const QStringList& kitFamilies() {
  static const QStringList families = [] {
    QStringList out{QString::fromLatin1(kInterFamily)};
    out += bundledScriptFamilies();
    out.append(QString::fromLatin1(kEmojiFamily));
    return out;
  }();
  return families;
}
}  // namespace

QFont kitFont(const TextStyle& style, double scale) {
  QFont font;
  font.setFamilies(kitFamilies());
  // Pixel sizes are whole numbers in Qt; fractional styles (10.2 px) round to the nearest pixel.
  font.setPixelSize(std::max(1, qRound(style.size * scale)));
  font.setWeight(style.weight);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * scale);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void useKitFontAsApplicationDefault() { QApplication::setFont(kitFont(TextStyles::body)); }

QFont kitFont(const QWidget* widget, const TextStyle& style) {
  return kitFont(style, themeOf(widget)->textScale);
}

QList<std::function<void()>> kitFaceLoads(double scale) {
  static constexpr TextStyle kStyles[] = {TextStyles::title,
                                          TextStyles::body,
                                          TextStyles::bodyMedium,
                                          TextStyles::headline,
                                          TextStyles::callout,
                                          TextStyles::calloutSemibold,
                                          TextStyles::footnote,
                                          TextStyles::footnoteMedium,
                                          TextStyles::caption,
                                          TextStyles::caption2Semibold,
                                          TextStyles::caption2Bold,
                                          TextStyles::tabLabel,
                                          TextStyles::tabLabelSelected,
                                          TextStyles::tag,
                                          TextStyles::ribbon};
  QList<std::function<void()>> loads;
  for (const TextStyle& style : kStyles) {
    loads.append([style, scale] {
      (void)QFontMetricsF(kitFont(style, scale)).horizontalAdvance(QStringLiteral("Ag"));
    });
  }
  for (const double size : {16.0, 20.0, 22.0, 24.0}) {
    // pencil-simple: any glyph loads the face. As paintIcon looks it up: by its code point, without shaping.
    loads.append(
        [size] { (void)QRawFont::fromFont(iconFont(size)).glyphIndexesForString(iconText(0xE3B4)); });
  }
  return loads;
}

double userScaledTextScale(double systemScale, double fontScale) {
  return std::min(systemScale * fontScale, kMaxTextScale);
}

}  // namespace halvoren
