#include "app/core/ui/list/list_retry_row.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRetryRowTopGap = 12;

}  // namespace

ListRetryRow::ListRetryRow(const QString& key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kRetryRowTopGap, 0, 0);
  column->setSpacing(0);
  message_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(key + u"-text"_s);
  message_->setAlignment(Qt::AlignHCenter);
  message_->setMaxLines(2);
  column->addWidget(message_);
  button_ = new KitTextButton(this);
  button_->setObjectName(key + u"-button"_s);
  button_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  column->addWidget(button_, 0, Qt::AlignHCenter);
}

void ListRetryRow::setTexts(const QString& message, const QString& retry) {
  message_->setText(message);
  button_->setText(retry);
  updateGeometry();
}

void ListRetryRow::setOnRetry(std::function<void()> onRetry) { button_->setOnTap(std::move(onRetry)); }

int ListRetryRow::rowHeight() const { return sizeHint().height(); }

}  // namespace halvoren
