#include "app/features/groups/presentation/list/groups_view_toggle.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/segmented_tab_style.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

GroupsViewToggle::GroupsViewToggle(QStringList labels, int selectedIndex, std::function<void(int)> onChanged,
                                   QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      selected_(selectedIndex),
      onChanged_(std::move(onChanged)) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  watchFocusModality();
  // Read by the chosen view's name; the views a press steps through, which it shows side by side, are its
  // description.
  setAccessibleDescription(labels_.join(QStringLiteral(", ")));
  installKitAccessibility();
}

void GroupsViewToggle::setSelectedIndex(int index) {
  if (index == selected_) return;
  selected_ = index;
  update();
  notifyAccessibleName(this);
}

QString GroupsViewToggle::accessibleText() const {
  return selected_ >= 0 && selected_ < labels_.size() ? labels_[selected_] : QString();
}

void GroupsViewToggle::accessiblePress() { choose(labels_.isEmpty() ? 0 : (selected_ + 1) % labels_.size()); }

QRectF GroupsViewToggle::segmentBox(int index) const {
  const QRectF track = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
  const double each = labels_.isEmpty() ? track.width() : track.width() / labels_.size();
  return QRectF(track.left() + index * each, track.top(), each, track.height());
}

void GroupsViewToggle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlass(p, this, QRectF(rect()), std::nullopt);
  p.fillPath(pillPath(QRectF(rect())), segmentedTrackColor(this));
  const QFont font = kitFont(this, TextStyle{13, QFont::Medium});
  for (int i = 0; i < labels_.size(); ++i) {
    const QRectF box = segmentBox(i);
    paintSegmentedTab(p, this, box, box.height() / 2, i == selected_);
    drawText(p, box.adjusted(8, 0, -8, 0), labels_[i], font, kitColors(this).labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  if (showsFocusRing(this)) paintFocusRing(p, this, QRectF(rect()), height() / 2.0);
}

void GroupsViewToggle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  for (int i = 0; i < labels_.size(); ++i) {
    if (!segmentBox(i).contains(event->position())) continue;
    if (onChanged_) onChanged_(i);
    return;
  }
}

void GroupsViewToggle::choose(int index) {
  if (index < 0 || index >= labels_.size() || index == selected_) return;
  if (onChanged_) onChanged_(index);
}

void GroupsViewToggle::keyPressEvent(QKeyEvent* event) {
  const int count = int(labels_.size());
  const int forward = isRightToLeft() ? -1 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      return choose(std::clamp(selected_ - forward, 0, count - 1));
    case Qt::Key_Right:
      return choose(std::clamp(selected_ + forward, 0, count - 1));
    case Qt::Key_Home:
      return choose(0);
    case Qt::Key_End:
      return choose(count - 1);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return accessiblePress();
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace halvoren
