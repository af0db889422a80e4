#include "app/features/chat/presentation/group_info/chat_info_widgets.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

InfoGlyph::InfoGlyph(char32_t glyph, ColorOf color, double size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(std::move(color)), size_(size) {
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InfoGlyph::setGlyph(char32_t glyph) {
  glyph_ = glyph;
  update();
}

void InfoGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), glyph_, size_, color_(this));
}

KitLabel* infoCaption(const QString& text, QWidget* parent, bool upperCase) {
  auto* label = new KitLabel(
      upperCase ? text.toUpper() : text, TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

InfoOverhang::InfoOverhang(QWidget* child, int overhang, QWidget* parent)
    : QWidget(parent), child_(child), overhang_(overhang) {
  child_->setParent(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize InfoOverhang::sizeHint() const {
  const QSize hint = child_->sizeHint();
  return QSize(std::max(0, hint.width() - 2 * overhang_), hint.height());
}

QSize InfoOverhang::minimumSizeHint() const {
  const QSize hint = child_->minimumSizeHint();
  return QSize(std::max(0, hint.width() - 2 * overhang_),
               std::max(hint.height(), child_->sizeHint().height()));
}

void InfoOverhang::resizeEvent(QResizeEvent*) {
  child_->setGeometry(-overhang_, 0, width() + 2 * overhang_, height());
}

KitLabel* infoText(const QString& text, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, secondary ? TextStyles::footnote : TextStyles::callout,
                             labelColor(secondary), parent);
  label->setMaxLines(0);
  return label;
}

QWidget* infoSpinner(const QString& key, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(key);
  auto* layout = new QVBoxLayout(box);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(28, 28);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

QWidget* infoMessage(const QString& text, const QString& key, const QString& retryLabel,
                     std::function<void()> onRetry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(key);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(32, 16, 32, 16);
  layout->setSpacing(12);
  auto* label = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  layout->addStretch(1);
  layout->addWidget(label);
  if (onRetry) {
    auto* retry = new PrimaryButton(retryLabel, box);
    retry->setObjectName(key + QStringLiteral("-retry"));
    retry->setOnPressed(std::move(onRetry));
    retry->setMaximumWidth(240);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
  }
  layout->addStretch(1);
  return box;
}

}  // namespace halvoren
