#include "app/core/ui/menus/glass_action_menu.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/menus/action_menu_metrics.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kMenuCornerRadius = 16;
constexpr double kRowSidePadding = 16;
constexpr double kRowIconSize = 20;
constexpr double kRowIconGap = 12;

}  // namespace

GlassMenuRow::GlassMenuRow(ActionMenuItem action, QWidget* parent)
    : TapTarget(parent), action_(std::move(action)) {
  setAccessibleName(action_.label);
}

void GlassMenuRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor full = action_.destructive ? colors(this).destructive : kitColors(this).labelPrimary;
  const QColor tone = isEnabled() ? full : disabledLabel(this, full, colors(this).surfaceOverlay);
  const QRectF box(rect());
  const QRectF icon(kRowSidePadding, (box.height() - kRowIconSize) / 2, kRowIconSize, kRowIconSize);
  // An item without a glyph (an emoji's skin tone, which is its own picture) keeps the column aligned.
  if (action_.icon != 0) paintIcon(p, icon, action_.icon, kRowIconSize, tone);
  const double textLeft = icon.right() + kRowIconGap;
  drawText(p, QRectF(textLeft, 0, box.width() - textLeft - kRowSidePadding, box.height()), action_.label,
           kitFont(this, TextStyles::body), tone,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  QPainterPath shape;
  shape.addRect(box);
  paintInk(p, shape);
}

GlassActionMenu::GlassActionMenu(const ActionMenuItems& rows, const QString& key, QWidget* parent)
    : QWidget(parent) {
  setObjectName(key);
  applyGlassShadow(this, kMenuCornerRadius);
  ordinaryCount_ = int(rows.actions.size());
  band_ = rows.hasBothGroups();
  QList<ActionMenuItem> all = rows.actions;
  all.append(rows.destructiveActions);
  for (int i = 0; i < all.size(); ++i) {
    auto* row = new GlassMenuRow(all[i], this);
    row->setObjectName(all[i].key.isEmpty() ? key + QStringLiteral("-row-") + QString::number(i)
                                            : all[i].key);
    row->setOnTap([this, row] {
      if (onChosen_) onChosen_(row->action());
    });
    // After the tap, which enables the row.
    row->setEnabled(all[i].enabled);
    rows_.append(row);
  }
}

void GlassActionMenu::setSolid(bool solid) {
  if (solid_ == solid) return;
  solid_ = solid;
  applyGlassShadow(this, kMenuCornerRadius, solid ? 1.0 : kGlassOpacity);
  update();
}

QSize GlassActionMenu::sizeHint() const {
  // 238 px, or wider when a label would not fit on its line (long Russian labels).
  double width = kContextMenuWidth;
  const QFont font = kitFont(this, TextStyles::body);
  for (const GlassMenuRow* row : rows_)
    width = std::max(
        width, kRowSidePadding * 2 + kRowIconSize + kRowIconGap + textWidth(row->action().label, font) + 2);
  return QSize(int(std::ceil(width)), int(contextMenuHeight(int(rows_.size()), band_)));
}

void GlassActionMenu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  double y = kContextMenuPadding;
  for (int i = 0; i < rows_.size(); ++i) {
    if (band_ && i == ordinaryCount_) y += kContextMenuGroupGap;
    rows_[i]->setGeometry(0, int(y), width(), int(kContextMenuRowHeight));
    y += kContextMenuRowHeight;
  }
}

void GlassActionMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (solid_) {
    p.fillPath(roundedRect(box, kMenuCornerRadius), colors(this).surfaceOverlay);
  } else {
    paintGlass(p, this, box, kMenuCornerRadius);
  }
  if (band_) {
    const double y = kContextMenuPadding + ordinaryCount_ * kContextMenuRowHeight;
    p.fillRect(QRectF(0, y, box.width(), kContextMenuGroupGap), kitColors(this).separator);
  }
}

}  // namespace halvoren
