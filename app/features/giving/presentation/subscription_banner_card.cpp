#include "app/features/giving/presentation/subscription_banner_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/giving/presentation/subscription_banner_body.h"
#include "app/l10n/giving_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr double kCardRadius = 16;
constexpr int kCloseTarget = 32;
constexpr int kCloseIcon = 16;

// The round close control at the end of the title row.
class DismissButton : public TapTarget {
 public:
  explicit DismissButton(QWidget* parent) : TapTarget(parent) {
    setFixedSize(kCloseTarget, kCloseTarget);
    setObjectName(u"subscription-banner-dismiss"_s);
    setAccessibleName(GivingStrings::of(this).givingBannerDismiss());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(painter, circle);
    paintIcon(painter, QRectF(rect()), Icons::x, kCloseIcon, kitColors(this).labelSecondary);
  }
};

}  // namespace

SubscriptionBannerCard::SubscriptionBannerCard(const SubscriptionBanner& banner,
                                               std::function<void()> onDismiss, std::function<void()> onPay,
                                               std::function<void()> onOpenAdmin, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"subscription-banner-card"_s);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* dismiss = new DismissButton(nullptr);
  dismiss->setOnTap(std::move(onDismiss));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 10, 16);
  column->addWidget(
      new SubscriptionBannerBody(banner, std::move(onPay), std::move(onOpenAdmin), this, dismiss));
}

void SubscriptionBannerCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QPainterPath card = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius);
  painter.fillPath(card, k.bgPrimaryElevated);
  painter.setPen(QPen(k.separator, 1));
  painter.drawPath(card);
}

}  // namespace halvoren
