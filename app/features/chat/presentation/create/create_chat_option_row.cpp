#include "app/features/chat/presentation/create/create_chat_option_row.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

CreateChatOptionRow::CreateChatOptionRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(16, 11, 16, 11);
  layout_->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new KitLabel(
      title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  auto* subtitleLabel = new KitLabel(
      subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  subtitleLabel->setMaxLines(0);
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  layout_->addLayout(texts, 1);
}

void CreateChatOptionRow::setTrailing(QWidget* trailing) {
  trailing->setParent(this);
  layout_->addWidget(trailing, 0, Qt::AlignVCenter);
}

}  // namespace halvoren
