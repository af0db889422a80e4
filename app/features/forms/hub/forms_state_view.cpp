#include "app/features/forms/hub/forms_state_view.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFormsStateIcon = 48;

class FormsStateIcon : public QWidget {
 public:
  FormsStateIcon(char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(kFormsStateIcon + 8, kFormsStateIcon + 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), icon_, kFormsStateIcon, kitColors(this).labelTertiary);
  }

 private:
  char32_t icon_;
};

KitLabel* formsStateText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(4);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

FormsStateView::FormsStateView(const QString& title, const QString& text, const QString& titleKey,
                               char32_t icon, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new FormsStateIcon(icon, this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  KitLabel* heading = formsStateText(title, TextStyles::headline, false, this);
  heading->setObjectName(titleKey);
  column->addWidget(heading);
  column->addSpacing(8);
  column->addWidget(formsStateText(text, TextStyles::callout, true, this));
}

FormsErrorView::FormsErrorView(const QString& text, const QString& key, const QString& retryLabel,
                               std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  KitLabel* message = formsStateText(text, TextStyles::callout, true, this);
  message->setObjectName(key);
  column->addWidget(message);
  auto* button = new KitTextButton(this);
  button->setText(retryLabel);
  button->setObjectName(key + u"-retry"_s);
  button->setOnTap(std::move(onRetry));
  column->addWidget(button, 0, Qt::AlignHCenter);
}

}  // namespace halvoren
