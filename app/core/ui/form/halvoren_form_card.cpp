#include "app/core/ui/form/halvoren_form_card.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
constexpr int kDivider = HalvorenFormCard::kDividerWidth;
const KitShadow kFormCardShadow{QColor(0, 0, 0, 10), {0, 2}, 4};
}  // namespace

HalvorenFormCard::HalvorenFormCard(const QList<QWidget*>& children, QWidget* parent)
    : QWidget(parent), children_(children), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(children.size() >= 2 ? kDivider : 0);
  for (QWidget* child : children) {
    // A row made inside the page (wrapped in a selection tint) took its place in the Tab order when it was
    // made, before the rows above it that the card adopts only now: taken out first, it is reached in turn.
    if (child->parentWidget() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
      child->setParent(nullptr);
    layout_->addWidget(child);
  }
  setKitRoundedShadow(this, kFormCardShadow, radius_);
}

void HalvorenFormCard::setDividerColor(std::optional<QColor> color) {
  dividerColor_ = std::move(color);
  update();
}

void HalvorenFormCard::setDividerIndent(double indent, double endIndent) {
  indent_ = indent;
  endIndent_ = endIndent;
  update();
}

void HalvorenFormCard::setCornerRadius(double radius) {
  radius_ = radius;
  setKitRoundedShadow(this, kFormCardShadow, radius_);
  update();
}

void HalvorenFormCard::setOnSheet(bool onSheet) {
  onSheet_ = onSheet;
  update();
}

int HalvorenFormCard::dividerCount() const {
  return children_.size() >= 2 ? static_cast<int>(children_.size()) - 1 : 0;
}

void HalvorenFormCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(rect(), radius_), onSheet_ ? kitColors(this).fillQuaternary : colors(this).surface);
  const QColor divider = dividerColor_.value_or(kitColors(this).separatorOpaque);
  for (int i = 0; i + 1 < children_.size(); ++i) {
    const int y = children_[i]->geometry().bottom() + 1;
    p.fillRect(QRectF(indent_, y, width() - indent_ - endIndent_, kDivider), divider);
  }
}

}  // namespace halvoren
