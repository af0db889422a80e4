#include "app/features/app_update/presentation/update_available_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/updates_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kRadius = 16;
constexpr double kBorderOpacity = 0.4;
constexpr int kPadding = 16;
constexpr int kIconSize = 24;
constexpr int kCloseIconSize = 20;
constexpr int kCloseTouchRadius = 22;
constexpr char32_t kUpdateIcon = 57392;
constexpr char32_t kCloseIcon = 58614;

// A glyph of the icon font in a box of its own size.
class IconGlyph : public QWidget {
 public:
  IconGlyph(char32_t glyph, int size, std::function<QColor(const QWidget*)> color, QWidget* parent)
      : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), glyph_, size_, color_(this));
  }

 private:
  char32_t glyph_;
  int size_;
  std::function<QColor(const QWidget*)> color_;
};

}  // namespace

UpdateAvailableBanner::UpdateAvailableBanner(QString version, std::function<void()> onUpdate,
                                             std::function<void()> onDismiss, QWidget* parent,
                                             UpdateBannerAction action)
    : QWidget(parent), version_(std::move(version)), action_(action) {
  setObjectName(QStringLiteral("update-banner"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(kPadding);

  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  row->addWidget(new IconGlyph(
      kUpdateIcon, kIconSize, [](const QWidget* w) { return colors(w).accent; }, this));
  title_ = new KitLabel(
      QString(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  title_->setObjectName(QStringLiteral("update-banner-title"));
  title_->setMaxLines(2);
  row->addWidget(title_, 1);
  dismiss_ = new TapTarget(this);
  dismiss_->setObjectName(QStringLiteral("update-banner-dismiss"));
  dismiss_->setFixedSize(2 * kCloseTouchRadius, 2 * kCloseTouchRadius);
  if (onDismiss) dismiss_->setOnTap(std::move(onDismiss));
  auto* closeLayout = new QHBoxLayout(dismiss_);
  closeLayout->setContentsMargins(0, 0, 0, 0);
  closeLayout->addWidget(
      new IconGlyph(
          kCloseIcon, kCloseIconSize, [](const QWidget* w) { return kitColors(w).labelSecondary; }, dismiss_),
      0, Qt::AlignCenter);
  row->addWidget(dismiss_);
  column->addLayout(row);

  update_ = new PrimaryButton(QString(), this);
  update_->setObjectName(QStringLiteral("update-banner-update"));
  if (onUpdate) update_->setOnPressed(std::move(onUpdate));
  column->addWidget(update_);
  applyTexts();
}

void UpdateAvailableBanner::applyTexts() {
  const auto& l10n = UpdatesStrings::of(this);
  title_->setText(action_ == UpdateBannerAction::toldDidNotStart ? l10n.updateBannerDidNotStart()
                                                                 : l10n.updateBannerTitle(version_));
  dismiss_->setAccessibleName(l10n.updateBannerDismiss());
  update_->setLabel(action_ == UpdateBannerAction::update ? l10n.updateActionUpdate()
                                                          : l10n.selfUpdateOpenDownloadPage());
}

void UpdateAvailableBanner::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) applyTexts();
  QWidget::changeEvent(event);
}

void UpdateAvailableBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = roundedRect(box, kRadius);
  painter.fillPath(shape, kitColors(this).bgPrimary);
  QColor border = colors(this).accent;
  border.setAlphaF(kBorderOpacity);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

}  // namespace halvoren
