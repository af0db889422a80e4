#include "app/features/settings/presentation/password_strength_bar.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/settings_password_strings.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStrengthSegments = 3;
constexpr int kSegmentHeight = 4;
constexpr int kSegmentGap = 6;
constexpr int kLabelGap = 6;
constexpr TextStyle kLabelStyle{12, QFont::Normal};

}  // namespace

class PasswordStrengthBar::Segments : public QWidget {
 public:
  explicit Segments(PasswordStrengthBar* bar) : QWidget(bar), bar_(bar) { setFixedHeight(kSegmentHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double segment = (width() - kSegmentGap * (kStrengthSegments - 1)) / double(kStrengthSegments);
    const QColor lit = bar_->strengthColor();
    const QColor track = kitColors(this).neutralLight;
    for (int i = 0; i < kStrengthSegments; ++i) {
      const QRectF box(i * (segment + kSegmentGap), 0, segment, kSegmentHeight);
      painter.fillPath(roundedRect(box, kSegmentHeight / 2.0), i < bar_->litSegments() ? lit : track);
    }
  }

 private:
  PasswordStrengthBar* bar_;
};

PasswordStrengthBar::PasswordStrengthBar(QWidget* parent) : QWidget(parent) {
  setObjectName(u"password-strength-bar"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kLabelGap);
  segments_ = new Segments(this);
  column->addWidget(segments_);
  QPointer<PasswordStrengthBar> self(this);
  label_ = new KitLabel(
      QString(), kLabelStyle,
      [self](const QWidget* w) { return self ? self->strengthColor() : colors(w).error; }, this);
  label_->setObjectName(u"password-strength-label"_s);
  column->addWidget(label_);
  sync();
}

void PasswordStrengthBar::setStrength(PasswordStrength strength) {
  if (strength == strength_) return;
  strength_ = strength;
  sync();
}

int PasswordStrengthBar::litSegments() const {
  switch (strength_) {
    case PasswordStrength::weak:
      return 1;
    case PasswordStrength::medium:
      return 2;
    case PasswordStrength::strong:
      return 3;
  }
  return 1;
}

QString PasswordStrengthBar::labelText() const {
  const auto& texts = SettingsPasswordStrings::of(this);
  switch (strength_) {
    case PasswordStrength::weak:
      return texts.passwordStrengthWeak();
    case PasswordStrength::medium:
      return texts.passwordStrengthMedium();
    case PasswordStrength::strong:
      return texts.passwordStrengthStrong();
  }
  return {};
}

QColor PasswordStrengthBar::strengthColor() const {
  const HalvorenColors c = colors(this);
  switch (strength_) {
    case PasswordStrength::weak:
      return c.error;
    case PasswordStrength::medium:
      return c.warning;
    case PasswordStrength::strong:
      return c.success;
  }
  return c.error;
}

void PasswordStrengthBar::sync() {
  label_->setText(labelText());
  label_->update();
  segments_->update();
}

void PasswordStrengthBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) sync();
}

}  // namespace halvoren
