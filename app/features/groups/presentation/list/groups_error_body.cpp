#include "app/features/groups/presentation/list/groups_error_body.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kErrorIconSize = 48;

class ErrorIcon : public QWidget {
 public:
  explicit ErrorIcon(QWidget* parent) : QWidget(parent) { setFixedSize(kErrorIconSize, kErrorIconSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), Icons::warningCircle, kErrorIconSize, kitColors(this).labelTertiary);
  }
};

}  // namespace

GroupsErrorBody::GroupsErrorBody(const QString& messageKey, const QString& buttonKey, double topInset,
                                 QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, int(topInset), 32, 24);
  column->setSpacing(16);
  column->addStretch(1);
  column->addWidget(new ErrorIcon(this), 0, Qt::AlignHCenter);
  message_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(messageKey);
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  message_->setMaxLines(4);
  column->addWidget(message_);
  retry_ = new SecondaryButton(QString(), this);
  retry_->setObjectName(buttonKey);
  column->addWidget(retry_);
  column->addStretch(2);
}

void GroupsErrorBody::setContent(const QString& message, const QString& retryLabel,
                                 std::function<void()> onRetry) {
  message_->setText(message);
  retry_->setLabel(retryLabel);
  retry_->setOnPressed(std::move(onRetry));
}

}  // namespace halvoren
