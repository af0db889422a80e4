#include "app/core/ui/profile_fields/username_availability_link.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/l10n/profile_setup_strings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

TextFieldStatus usernameFieldStatus(UsernameStatus status) {
  switch (status) {
    case UsernameStatus::idle:
      return TextFieldStatus::idle;
    case UsernameStatus::checking:
      return TextFieldStatus::loading;
    case UsernameStatus::available:
      return TextFieldStatus::valid;
    case UsernameStatus::taken:
    case UsernameStatus::invalidFormat:
    case UsernameStatus::tooShort:
    case UsernameStatus::badStart:
    case UsernameStatus::badChars:
      return TextFieldStatus::invalid;
  }
  return TextFieldStatus::idle;
}

UsernameAvailabilityLink::UsernameAvailabilityLink(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("username-availability"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(4, 0, 4, 0);
  rebuild();
}

void UsernameAvailabilityLink::setStatus(UsernameStatus status) {
  if (status_ == status) return;
  status_ = status;
  rebuild();
}

QString UsernameAvailabilityLink::textFor(UsernameStatus status, const ProfileSetupStrings& texts) {
  switch (status) {
    case UsernameStatus::idle:
    case UsernameStatus::checking:
      return texts.usernameHintRules();
    case UsernameStatus::available:
      return texts.usernameHintAvailable();
    case UsernameStatus::taken:
      return texts.usernameHintTaken();
    case UsernameStatus::invalidFormat:
      return texts.usernameHintInvalidFormat();
    case UsernameStatus::tooShort:
      return texts.usernameHintTooShort();
    case UsernameStatus::badStart:
      return texts.usernameHintBadStart();
    case UsernameStatus::badChars:
      return texts.usernameHintBadChars();
  }
  return {};
}

QString UsernameAvailabilityLink::text() const { return textFor(status_, ProfileSetupStrings::of(this)); }

void UsernameAvailabilityLink::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

void UsernameAvailabilityLink::rebuild() {
  delete content_;
  const QString message = text();
  switch (status_) {
    case UsernameStatus::idle:
    case UsernameStatus::checking: {
      auto* hint = new KitLabel(
          message, TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; }, this);
      hint->setMaxLines(3);
      content_ = hint;
      break;
    }
    case UsernameStatus::available:
      content_ = new FeedbackInline(FeedbackKind::success, message, this);
      break;
    case UsernameStatus::taken:
    case UsernameStatus::invalidFormat:
      content_ = new FeedbackInline(FeedbackKind::error, message, this);
      break;
    case UsernameStatus::tooShort:
    case UsernameStatus::badStart:
    case UsernameStatus::badChars:
      content_ = new FeedbackInline(FeedbackKind::warning, message, this);
      break;
  }
  content_->setObjectName(QStringLiteral("username-availability-text"));
  layout_->addWidget(content_);
}

}  // namespace halvoren
