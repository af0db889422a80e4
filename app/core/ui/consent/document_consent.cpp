#include "app/core/ui/consent/document_consent.h"

#include "app/core/ui/consent/consent_checkbox.h"
#include "app/core/ui/consent/consent_text.h"

#include <algorithm>

namespace halvoren {

namespace {
constexpr int kGap = 12;
// The text's first line (18 px) sits level with the circle (24 px) near the top of the target.
constexpr int kTextTop = ConsentCheckbox::kBoxTop + 3;
}  // namespace

DocumentConsent::DocumentConsent(bool consented, std::function<void(bool)> onChanged,
                                 QList<ConsentTextSpan> text, QWidget* parent)
    : QWidget(parent),
      consented_(consented),
      checkbox_(new ConsentCheckbox(this)),
      text_(new ConsentText(this)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  checkbox_->setChecked(consented);
  setOnChanged(std::move(onChanged));
  setText(std::move(text));
}

void DocumentConsent::setConsented(bool consented) {
  consented_ = consented;
  checkbox_->setChecked(consented);
}

void DocumentConsent::setOnChanged(std::function<void(bool)> onChanged) {
  if (!onChanged) {
    checkbox_->setOnTap(nullptr);
    return;
  }
  checkbox_->setOnTap([this, onChanged = std::move(onChanged)] { onChanged(!consented_); });
}

void DocumentConsent::setText(QList<ConsentTextSpan> text) {
  text_->setSpans(std::move(text));
  checkbox_->setAccessibleName(text_->plainText());
  relayout();
  updateGeometry();
}

QWidget* DocumentConsent::checkboxTarget() const { return checkbox_; }
QWidget* DocumentConsent::textView() const { return text_; }
QString DocumentConsent::plainText() const { return text_->plainText(); }

int DocumentConsent::heightForWidth(int width) const {
  const int textWidth = std::max(1, width - ConsentCheckbox::kTarget - kGap);
  return std::max(ConsentCheckbox::kTarget, kTextTop + text_->heightForWidth(textWidth));
}

QSize DocumentConsent::sizeHint() const { return QSize(343, heightForWidth(343)); }

QSize DocumentConsent::minimumSizeHint() const {
  return QSize(ConsentCheckbox::kTarget + kGap + 40, ConsentCheckbox::kTarget);
}

void DocumentConsent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void DocumentConsent::relayout() {
  checkbox_->move(0, 0);
  const int x = ConsentCheckbox::kTarget + kGap;
  const int w = std::max(1, width() - x);
  text_->setGeometry(x, kTextTop, w, text_->heightForWidth(w));
}

}  // namespace halvoren
