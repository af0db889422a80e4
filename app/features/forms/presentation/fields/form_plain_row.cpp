#include "app/features/forms/presentation/fields/form_plain_row.h"

#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

namespace {

constexpr int kPlainRowMinHeight = 52;
constexpr int kPlainRowSide = 16;
constexpr int kPlainRowVertical = 8;
constexpr int kPlainRowLeadingGap = 10;

}  // namespace

FormPlainRow::FormPlainRow(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
  layout_->setContentsMargins(kPlainRowSide, kPlainRowVertical, kPlainRowSide, kPlainRowVertical);
  layout_->setSpacing(kPlainRowLeadingGap);
  setMinimumHeight(kPlainRowMinHeight);
}

void FormPlainRow::setLeading(QWidget* leading, Qt::Alignment alignment) {
  if (leading_) leading_->deleteLater();
  leading_ = leading;
  if (leading_) layout_->insertWidget(0, leading_, 0, alignment);
}

void FormPlainRow::setTitleWidget(QWidget* title) {
  if (title_) title_->deleteLater();
  title_ = title;
  if (title_) layout_->insertWidget(leading_ ? 1 : 0, title_, 1);
}

void FormPlainRow::setTrailing(QWidget* trailing) {
  if (trailing_) trailing_->deleteLater();
  trailing_ = trailing;
  if (trailing_) layout_->addWidget(trailing_, 0, Qt::AlignVCenter);
}

void FormPlainRow::setMargins(int left, int top, int right, int bottom) {
  layout_->setContentsMargins(left, top, right, bottom);
}

void FormPlainRow::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FormPlainRow::tap() {
  if (onTap_) onTap_();
}

void FormPlainRow::paintEvent(QPaintEvent*) {
  if (!pressed_) return;
  QPainter p(this);
  QColor veil = kitColors(this).labelPrimary;
  veil.setAlphaF(0.06);
  p.fillRect(rect(), veil);
}

void FormPlainRow::mousePressEvent(QMouseEvent* event) {
  if (!onTap_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
  event->accept();
}

void FormPlainRow::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  if (rect().contains(event->position().toPoint())) tap();
}

}  // namespace halvoren
