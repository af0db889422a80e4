// KitScrollBarStyle: the application style's scroll bars, drawn in the theme in force where each bar sits: a
// thin rounded thumb on no track, without arrow buttons, a little stronger under the pointer or while
// dragged. Every other control keeps the platform style it wraps; Qt's own menus and dialogs take the theme's
// colours as they are polished (followKitPalette).
//
//   installKitScrollBarStyle();   // once; setApplicationTheme() does it
//
// A bar outside any theme keeps the platform look. UI thread only; the application owns the style.
#pragma once

#include <QtWidgets/QProxyStyle>

namespace halvoren {

class KitScrollBarStyle : public QProxyStyle {
  Q_OBJECT

 public:
  static constexpr int kExtent = 10;
  static constexpr int kThumbInset = 2;
  static constexpr int kMinThumb = 32;

  // Wraps the style named `baseStyle` (a QStyleFactory key).
  explicit KitScrollBarStyle(const QString& baseStyle);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};

// Makes KitScrollBarStyle the application's style unless it already is.
void installKitScrollBarStyle();

}  // namespace halvoren
