#include "app/features/groups/chats/group_section_caption.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCaretWidth = 18;

}  // namespace

QString groupSectionCaptionText(const QString& title, std::optional<qint64> count) {
  const QString upper = title.toUpper();
  if (!count) return upper;
  return upper + u" \u00B7 "_s + QString::number(*count);
}

GroupSectionCaption::GroupSectionCaption(QString title, QWidget* parent)
    : TapTarget(parent), title_(std::move(title)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 8);
  layout->setSpacing(6);
  label_ = new KitLabel(
      groupSectionCaptionText(title_, std::nullopt), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  label_->setObjectName(u"group-section-header-text"_s);
  layout->addWidget(label_);
  badge_ = new CountBadge(0, this);
  badge_->setStyle(18, std::nullopt, TextStyles::caption2Semibold);
  badge_->hide();
  layout->addWidget(badge_);
  layout->addStretch(1);
  actionLabel_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).accent; }, this);
  actionLabel_->hide();
  layout->addWidget(actionLabel_);
  layout->addSpacing(0);
  setAction(std::nullopt, {});
}

void GroupSectionCaption::setCount(std::optional<qint64> count) {
  count_ = count;
  label_->setText(groupSectionCaptionText(title_, count_));
}

void GroupSectionCaption::setBadge(std::optional<qint64> badge) {
  if (badge) badge_->setCount(*badge);
  badge_->setVisible(badge.has_value());
}

void GroupSectionCaption::setAction(std::optional<QString> label, std::function<void()> onTap) {
  hasAction_ = static_cast<bool>(onTap);
  actionLabel_->setText(label.value_or(QString()));
  actionLabel_->setVisible(hasAction_ && label.has_value());
  // Room for the caret painted at the end.
  layout()->setContentsMargins(16, 12, hasAction_ ? 16 + kCaretWidth : 16, 8);
  setOnTap(std::move(onTap));
  update();
}

QString GroupSectionCaption::text() const { return label_->text(); }

void GroupSectionCaption::paintEvent(QPaintEvent*) {
  if (!hasAction_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = actionLabel_->isVisible() ? colors(this).accent : kitColors(this).labelTertiary;
  const QRect content = rect().adjusted(0, 12, -16, -8);
  paintIcon(p, QRectF(content.right() - kCaretWidth + 2, content.top(), kCaretWidth, content.height()),
            Icons::caretRight, 14, tone);
}

}  // namespace halvoren
