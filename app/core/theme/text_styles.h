// The fixed set of text styles of the kit (family Inter) and the fonts made from them.
//
// Sizes are logical pixels before the user's text scale; kitFont(widget, style) applies the scale of the
// theme in force, so a font-size change in the settings resizes every control.
//
//   painter.setFont(kitFont(this, TextStyles::body));                   // 17 px regular
//   const QFontMetricsF metrics(kitFont(this, TextStyles::headline));   // 17 px semibold
//
// UI thread only (fonts).
#pragma once

#include <QtCore/QList>

#include <functional>

#include <QtGui/QFont>

class QWidget;

namespace halvoren {

inline constexpr char kInterFamily[] = "Inter";

struct TextStyle {
  double size = 17;
  QFont::Weight weight = QFont::Normal;
  double letterSpacing = 0;  // logical pixels
};

namespace TextStyles {
inline constexpr TextStyle title{20, QFont::DemiBold};
inline constexpr TextStyle body{17, QFont::Normal};
inline constexpr TextStyle bodyMedium{17, QFont::Medium};
inline constexpr TextStyle headline{17, QFont::DemiBold};
inline constexpr TextStyle callout{15, QFont::Normal};
inline constexpr TextStyle calloutSemibold{15, QFont::DemiBold};
inline constexpr TextStyle footnote{13, QFont::Normal};
inline constexpr TextStyle footnoteMedium{13, QFont::Medium};
inline constexpr TextStyle caption{12, QFont::Normal};
inline constexpr TextStyle caption2Semibold{11, QFont::DemiBold};
inline constexpr TextStyle caption2Bold{11, QFont::Bold};
inline constexpr TextStyle tabLabel{10, QFont::Medium};
inline constexpr TextStyle tabLabelSelected{10, QFont::Bold};
inline constexpr TextStyle tag{9, QFont::Bold, 0.3};
inline constexpr TextStyle ribbon{10.2, QFont::Black};
}  // namespace TextStyles

// The font of `style` at `scale` times its size.
QFont kitFont(const TextStyle& style, double scale = 1.0);
// The font of `style` at the text scale of the theme in force for `widget`.
QFont kitFont(const QWidget* widget, const TextStyle& style);

// Makes the body style the application's default font, the font of any text no kit style reaches (a widget
// without a font of its own, a tooltip, a menu, a style's measure), so that the client draws and measures
// nothing in a face of the system's. Once the bundled fonts are in, before the widgets are built.
void useKitFontAsApplicationDefault();

// One load per face: every style at `scale`, then the icons' at the sizes rows and bars use, so that the
// first screen's layout and paint find them loaded. The client runs them while start-up waits on its
// threads, one per turn of the event loop; a face asked for before its turn loads then.
QList<std::function<void()>> kitFaceLoads(double scale = 1.0);

// The factor applied to all text: the system's text scale times the user's font scale, at most 1.3.
double userScaledTextScale(double systemScale, double fontScale);

}  // namespace halvoren
