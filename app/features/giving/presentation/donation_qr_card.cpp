#include "app/features/giving/presentation/donation_qr_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/giving/presentation/donation_qr_image.h"
#include "app/l10n/giving_strings.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The card keeps its own colours: a code must stay black on white to scan, whatever the theme.
const QColor kDonationQrCardWhite(255, 255, 255);
const QColor kDonationQrCardInk(0x3C, 0x3C, 0x43);
constexpr int kDonationQrSquare = 220;
constexpr int kDonationQrRendererMargin = 10;
constexpr double kDonationQrCardRadius = 24;
constexpr int kDonationQrCardPadding = 20;
// Room around the card for its shadow (4 down, blur 12).
constexpr int kDonationQrShadowSide = 12;
constexpr int kDonationQrShadowTop = 8;
constexpr int kDonationQrShadowBottom = 16;

}  // namespace

DonationQrCodeView::DonationQrCodeView(QWidget* parent) : QWidget(parent) {
  setObjectName(u"donation-qr"_s);
  setFixedSize(kDonationQrSquare, kDonationQrSquare);
}

void DonationQrCodeView::setPayload(const QString& payload) {
  if (payload == payload_ && code_) return;
  payload_ = payload;
  code_ = encodeQrCodeM(payload_);
  update();
}

void DonationQrCodeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kDonationQrCardWhite);
  if (!code_) return;
  const double side = kDonationQrSquare - 2 * kDonationQrRendererMargin;
  paintDonationQrCode(p, *code_, QRectF(kDonationQrRendererMargin, kDonationQrRendererMargin, side, side));
}

DonationQrCard::DonationQrCard(foundation::ProviderContainer& container, DonationQrKey key, QWidget* parent)
    : QWidget(parent), container_(container), key_(std::move(key)) {
  setObjectName(u"donation-qr-card"_s);
  const GivingStrings t = GivingStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(
      kDonationQrCardPadding + kDonationQrShadowSide, kDonationQrCardPadding + kDonationQrShadowTop,
      kDonationQrCardPadding + kDonationQrShadowSide, kDonationQrCardPadding + kDonationQrShadowBottom);
  layout->setSpacing(12);
  auto* square = new QWidget(this);
  square->setFixedSize(kDonationQrSquare, kDonationQrSquare);
  square_ = new QStackedLayout(square);
  square_->setStackingMode(QStackedLayout::StackOne);

  auto* spinnerBox = new QWidget(square);
  auto* spinnerLayout = new QVBoxLayout(spinnerBox);
  spinner_ = new Spinner(spinnerBox);
  spinner_->setFixedSize(28, 28);
  spinner_->setStyle(kDonationQrCardInk, 2.5);
  spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
  square_->addWidget(spinnerBox);

  auto* errorBox = new QWidget(square);
  auto* errorLayout = new QVBoxLayout(errorBox);
  error_ = new KitLabel(
      t.givingDonationQrFailed(), TextStyles::callout, [](const QWidget*) { return kDonationQrCardInk; },
      errorBox);
  error_->setObjectName(u"donation-qr-error"_s);
  error_->setMaxLines(3);
  error_->setAlignment(Qt::AlignHCenter);
  errorLayout->addWidget(error_, 0, Qt::AlignCenter);
  square_->addWidget(errorBox);

  code_ = new DonationQrCodeView(square);
  square_->addWidget(code_);
  layout->addWidget(square, 0, Qt::AlignHCenter);

  caption_ = new KitLabel(
      t.givingDonationQrCaption(), TextStyles::footnote, [](const QWidget*) { return kDonationQrCardInk; },
      this);
  caption_->setMaxLines(2);
  caption_->setAlignment(Qt::AlignHCenter);
  layout->addWidget(caption_);
  follow();
}

void DonationQrCard::setKey(DonationQrKey key) {
  if (key == key_) return;
  key_ = std::move(key);
  follow();
}

void DonationQrCard::follow() {
  QPointer<DonationQrCard> self(this);
  // The new member is watched before the old one is let go, so a key that comes back reuses its payload.
  foundation::Subscription next = container_.listen(
      donationQrPayloadProvider(key_),
      [self](const auto&, const foundation::AsyncValue<QString>& value) {
        if (self) self->render(value);
      },
      true);
  payload_ = std::move(next);
}

void DonationQrCard::render(const foundation::AsyncValue<QString>& value) {
  if (value.isLoading() || (!value.hasError() && !value.hasValue())) {
    square_->setCurrentIndex(0);
    return;
  }
  const QString* payload = value.hasError() ? nullptr : value.valueOrNull();
  if (!payload || payload->isEmpty()) {
    square_->setCurrentIndex(1);
    return;
  }
  code_->setPayload(*payload);
  square_->setCurrentIndex(code_->hasCode() ? 2 : 1);
}

void DonationQrCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kDonationQrShadowSide, kDonationQrShadowTop,
                                              -kDonationQrShadowSide, -kDonationQrShadowBottom);
  // A soft shadow, black at about 8 % opacity, 4 pixels down, spread over about 12 pixels.
  for (int i = 6; i >= 1; --i) {
    QPainterPath shade;
    const double grow = i * 2.0;
    shade.addRoundedRect(card.translated(0, 4).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                         kDonationQrCardRadius + grow / 2, kDonationQrCardRadius + grow / 2);
    p.fillPath(shade, QColor(0, 0, 0, 4));
  }
  QPainterPath shape;
  shape.addRoundedRect(card, kDonationQrCardRadius, kDonationQrCardRadius);
  p.fillPath(shape, kDonationQrCardWhite);
}

void DonationQrCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  const GivingStrings t = GivingStrings::of(this);
  error_->setText(t.givingDonationQrFailed());
  caption_->setText(t.givingDonationQrCaption());
}

}  // namespace halvoren
