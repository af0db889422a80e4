#include "app/features/giving/presentation/subscription_banner_body.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/giving_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kIconBox = 28;
constexpr int kIconSize = 22;
constexpr int kIconGap = 10;
constexpr char32_t kCreditCardGlyph = 0xE1D2;

class BannerIcon : public QWidget {
 public:
  explicit BannerIcon(QWidget* parent) : QWidget(parent) { setFixedSize(kIconBox, kIconBox); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QRectF(rect()), kCreditCardGlyph, kIconSize, colors(this).accent);
  }
};

}  // namespace

SubscriptionBannerBody::SubscriptionBannerBody(const SubscriptionBanner& banner, std::function<void()> onPay,
                                               std::function<void()> onOpenAdmin, QWidget* parent,
                                               QWidget* trailing)
    : QWidget(parent) {
  setObjectName(u"subscription-banner-body"_s);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  const GivingStrings s = GivingStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(kIconGap);
  row->addWidget(new BannerIcon(this), 0, Qt::AlignTop);
  auto* title = new KitLabel(
      banner.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  title->setObjectName(u"subscription-banner-title"_s);
  title->setMaxLines(0);
  row->addWidget(title, 1);
  if (trailing) {
    trailing->setParent(this);
    row->addWidget(trailing, 0, Qt::AlignTop);
  }
  column->addLayout(row);
  auto* text = new KitLabel(
      banner.text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  text->setObjectName(u"subscription-banner-text"_s);
  text->setMaxLines(0);
  auto* textRow = new QHBoxLayout;
  textRow->setSpacing(0);
  textRow->addSpacing(kIconBox + kIconGap);
  textRow->addWidget(text, 1);
  column->addLayout(textRow);
  if (onPay) {
    column->addSpacing(4);
    auto* pay = new PrimaryButton(
        banner.audience == SubscriptionBannerAudience::admins ? s.givingBannerPay() : s.givingBannerHelpPay(),
        this);
    pay->setObjectName(u"subscription-banner-pay"_s);
    pay->setOnPressed(std::move(onPay));
    column->addWidget(pay);
  }
  if (onOpenAdmin) {
    auto* admin = new SecondaryButton(s.givingBannerOpenAdmin(), this);
    admin->setObjectName(u"subscription-banner-admin"_s);
    admin->setOnPressed(std::move(onOpenAdmin));
    column->addWidget(admin);
  }
}

}  // namespace halvoren
