#include "app/features/chat/presentation/message_menus/boxed_text_field.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/utils/graphemes.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kRadius = 16;
constexpr double kOutline = 0.5;
constexpr int kPadH = 14;
constexpr int kPadV = 11;

}  // namespace

BoxedTextField::BoxedTextField(TextEditingController* controller, QString hint, QWidget* parent)
    : QWidget(parent), controller_(controller), focus_(new FocusNode(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
  column->setSpacing(2);
  input_ = new KitTextInput(controller, focus_, KitTextInput::Lines::multi, this);
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) {
    return w->isEnabled() ? colors(w).textPrimary : kitColors(w).labelTertiary;
  });
  input_->setHint(std::move(hint), [](const QWidget* w) { return kitColors(w).labelTertiary; });
  input_->setLineRange(1, 3);
  column->addWidget(input_);
}

BoxedTextField::~BoxedTextField() = default;

void BoxedTextField::setHint(const QString& hint) {
  input_->setHint(hint, [](const QWidget* w) { return kitColors(w).labelTertiary; });
}

void BoxedTextField::setLineRange(int minLines, int maxLines) { input_->setLineRange(minLines, maxLines); }

void BoxedTextField::focusEditor() { focus_->requestFocus(); }

void BoxedTextField::setMaxLength(std::optional<int> maxLength) {
  maxLength_ = maxLength;
  QList<InputFormatter> formatters;
  if (maxLength_) {
    const int limit = *maxLength_;
    formatters.append([limit](const TextEditingValue& oldValue, const TextEditingValue& newValue) {
      if (graphemeCount(newValue.text) <= limit) return newValue;
      if (graphemeCount(oldValue.text) >= limit) return oldValue;
      const QString cut = truncateToGraphemes(newValue.text, limit);
      return TextEditingValue{cut, std::min(newValue.cursor, static_cast<int>(cut.size()))};
    });
    if (!counter_) {
      counter_ = new KitLabel(
          QString(), TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelTertiary; }, this);
      counter_->setObjectName(QStringLiteral("boxed-text-field-counter"));
      counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      static_cast<QVBoxLayout*>(layout())->addWidget(counter_);
      connect(controller_, &TextEditingController::changed, this, [this] { updateCounter(); });
    }
  }
  input_->setFormatters(std::move(formatters));
  updateCounter();
}

void BoxedTextField::updateCounter() {
  if (!counter_ || !maxLength_) return;
  counter_->setText(QString::number(graphemeCount(controller_->text())) + QLatin1Char('/') +
                    QString::number(*maxLength_));
}

void BoxedTextField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void BoxedTextField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2);
  const QPainterPath shape = roundedRect(box, kRadius);
  p.fillPath(shape, kitColors(this).fillQuaternary);
  p.setPen(QPen(kitColors(this).separator, kOutline));
  p.drawPath(shape);
}

}  // namespace halvoren
