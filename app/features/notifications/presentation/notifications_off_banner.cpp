#include "app/features/notifications/presentation/notifications_off_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/notifications_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace halvoren {
namespace {

constexpr double kRadius = 20;
constexpr double kPad = 16;
constexpr double kIcon = 24;
constexpr double kGap = 12;
constexpr int kClose = 32;
constexpr int kButtonGap = 14;

class BannerCloseButton : public TapTarget {
 public:
  explicit BannerCloseButton(QWidget* parent) : TapTarget(parent) { setFixedSize(kClose, kClose); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors(this);
    QColor tone = c.textSecondary;
    if (!isEnabled()) tone.setAlphaF(0.4);
    paintIcon(p, QRectF(rect()), Icons::x, 18, tone);
    paintInk(p, pillPath(QRectF(rect())));
  }
};

}  // namespace

NotificationsOffBanner::NotificationsOffBanner(QWidget* parent)
    : QWidget(parent), hide_(new BannerCloseButton(this)), turnOn_(new PrimaryButton(QString(), this)) {
  setObjectName(QStringLiteral("notifications-off-banner"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  hide_->setObjectName(QStringLiteral("notifications-off-banner-hide"));
  turnOn_->setObjectName(QStringLiteral("notifications-off-banner-turn-on"));
  hide_->setOnTap({});
  turnOn_->setOnPressed({});
  applyTexts();
}

void NotificationsOffBanner::setOnDismiss(std::function<void()> onDismiss) {
  hide_->setOnTap(std::move(onDismiss));
}

void NotificationsOffBanner::setOnEnable(std::function<void()> onEnable) {
  turnOn_->setOnPressed(std::move(onEnable));
}

void NotificationsOffBanner::applyTexts() {
  const NotificationsStrings& texts = NotificationsStrings::of(this);
  title_ = texts.notificationsOffTitle();
  message_ = texts.notificationsOffBody();
  hide_->setAccessibleName(texts.notificationsOffHide());
  turnOn_->setLabel(texts.notificationsOffTurnOn());
  setAccessibleName(title_);
  updateGeometry();
  update();
}

void NotificationsOffBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

double NotificationsOffBanner::textTop() const { return kPad; }

int NotificationsOffBanner::heightForWidth(int width) const {
  const double textWidth = width - 2 * kPad - kIcon - kGap - kClose;
  const double titleHeight =
      halvoren::textHeight(title_, kitFont(this, TextStyles::headline), textWidth, {.maxLines = 2});
  const double bodyHeight = halvoren::textHeight(message_, kitFont(this, TextStyles::footnote),
                                                 width - 2 * kPad - kIcon - kGap, {.maxLines = 0});
  return static_cast<int>(kPad + titleHeight + 4 + bodyHeight + kButtonGap + turnOn_->sizeHint().height() +
                          kPad);
}

void NotificationsOffBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  hide_->move(static_cast<int>(width() - kPad - kClose + 8), static_cast<int>(kPad - 6));
  const int buttonHeight = turnOn_->sizeHint().height();
  turnOn_->setGeometry(static_cast<int>(kPad), static_cast<int>(height() - kPad - buttonHeight),
                       static_cast<int>(width() - 2 * kPad), buttonHeight);
}

void NotificationsOffBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  p.fillPath(roundedRect(rect(), kRadius), c.card);
  paintIcon(p, QRectF(kPad, kPad, kIcon, kIcon), Icons::warningCircle, kIcon, c.warning);

  const double x = kPad + kIcon + kGap;
  const double titleWidth = width() - x - kPad - kClose;
  const double titleHeight = drawText(p, QRectF(x, textTop(), titleWidth, height()), title_,
                                      kitFont(this, TextStyles::headline), c.textPrimary, {.maxLines = 2});
  drawText(p, QRectF(x, textTop() + titleHeight + 4, width() - x - kPad, height()), message_,
           kitFont(this, TextStyles::footnote), c.textSecondary, {.maxLines = 0});
}

}  // namespace halvoren
