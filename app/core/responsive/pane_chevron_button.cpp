#include "app/core/responsive/pane_chevron_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
constexpr double kCircle = 28;
constexpr double kGlyph = 16;
}  // namespace

PaneChevronButton::PaneChevronButton(Direction direction, QWidget* parent)
    : TapTarget(parent), direction_(direction) {
  // A press of the pointer or of a reader, not a stop of its own on the divider between the list and the
  // detail that Tab walks.
  setFocusPolicy(Qt::NoFocus);
  setObjectName(direction == Direction::collapse ? QStringLiteral("two-pane-collapse")
                                                 : QStringLiteral("two-pane-expand"));
  changeEvent(nullptr);
}

PaneChevronButton::~PaneChevronButton() = default;

void PaneChevronButton::changeEvent(QEvent* event) {
  if (event) TapTarget::changeEvent(event);
  if (!event || event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange) {
    setAccessibleName(direction_ == Direction::collapse ? KitStrings::of(this).kitPaneCollapse()
                                                        : KitStrings::of(this).kitPaneExpand());
  }
}

void PaneChevronButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QRectF circle((width() - kCircle) / 2, (height() - kCircle) / 2, kCircle, kCircle);
  QPainterPath path;
  path.addEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
  p.fillPath(path, k.bgPrimary);
  paintInk(p, path);
  p.setPen(QPen(k.separator, 1));
  p.drawPath(path);
  paintIcon(p, circle, direction_ == Direction::collapse ? Icons::caretLeft : Icons::caretRight, kGlyph,
            k.labelSecondary);
}

}  // namespace halvoren
