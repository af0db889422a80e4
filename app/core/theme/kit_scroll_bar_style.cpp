#include "app/core/theme/kit_scroll_bar_style.h"

#include "app/core/theme/qt_chrome_palette.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionSlider>

#include <algorithm>
#include <optional>

namespace halvoren {

namespace {

// The palette of the bar's own place; none outside every theme.
std::optional<KitPalette> barPalette(const QWidget* widget) {
  if (!widget) return std::nullopt;
  try {
    return kitColors(widget);
  } catch (const MissingPaletteError&) {
    return std::nullopt;
  }
}

}  // namespace

KitScrollBarStyle::KitScrollBarStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle)) {}

int KitScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
  if (metric == PM_ScrollBarExtent && barPalette(widget)) return kExtent;
  if (metric == PM_ScrollBarSliderMin && barPalette(widget)) return kMinThumb;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int KitScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  // A click on the track jumps there, as on the desktops that draw thin bars.
  if (hint == SH_ScrollBar_LeftClickAbsolutePosition && barPalette(widget)) return 1;
  if (hint == SH_ScrollBar_ContextMenu) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect KitScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl sub, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || !barPalette(widget))
    return QProxyStyle::subControlRect(control, option, sub, widget);
  const QRect r = bar->rect;
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const int length = horizontal ? r.width() : r.height();
  const qint64 range = qint64(bar->maximum) - bar->minimum;
  int thumb = length;
  if (range > 0) thumb = static_cast<int>(qint64(bar->pageStep) * length / (range + bar->pageStep));
  thumb = std::clamp(thumb, std::min(kMinThumb, length), length);
  const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                            bar->upsideDown);
  const auto along = [&](int from, int size) {
    return horizontal ? QRect(r.x() + from, r.y(), size, r.height())
                      : QRect(r.x(), r.y() + from, r.width(), size);
  };
  switch (sub) {
    case SC_ScrollBarGroove:
      return r;
    case SC_ScrollBarSlider:
      return along(start, thumb);
    case SC_ScrollBarSubPage:
      return along(0, start);
    case SC_ScrollBarAddPage:
      return along(start + thumb, length - start - thumb);
    default:
      return {};  // no arrow buttons, no first and last jumps
  }
}

void KitScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                           QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const std::optional<KitPalette> palette = bar ? barPalette(widget) : std::nullopt;
  if (control != CC_ScrollBar || !palette) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  if (bar->maximum <= bar->minimum) return;  // nothing to scroll: no thumb
  const bool active = (bar->state & State_MouseOver) || (bar->state & State_Sunken);
  const QRectF thumb = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
                           .adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset);
  const double radius = std::min(thumb.width(), thumb.height()) / 2;
  QPainterPath path;
  path.addRoundedRect(thumb, radius, radius);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(path, active ? palette->labelSecondary : palette->labelTertiary);
  painter->restore();
}

void KitScrollBarStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
    bar->setAttribute(Qt::WA_Hover);  // the thumb answers the pointer
    bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
  followKitPalette(widget);
}

void installKitScrollBarStyle() {
  if (qobject_cast<KitScrollBarStyle*>(QApplication::style())) return;
  QApplication::setStyle(new KitScrollBarStyle(QApplication::style()->name()));
}

}  // namespace halvoren
