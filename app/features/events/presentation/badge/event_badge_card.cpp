#include "app/features/events/presentation/badge/event_badge_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/qr/qr_code_matrix.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBadgeInnerMargin = 20;
constexpr int kBadgeMaxQrSide = 280;
constexpr double kBadgeRadius = 24;
constexpr int kBadgeQuietMargin = 10;
constexpr TextStyle kBadgeNameStyle{22, QFont::DemiBold};
// The printed badge's colours: the same in both themes.
const QColor kBadgeBackground(Qt::white);
const QColor kBadgeInk(Qt::black);
const QColor kBadgeGrey(0x3C, 0x3C, 0x43, 153);

}  // namespace

int badgeQrSide(int availableWidth) {
  return std::clamp(availableWidth - 2 * kBadgeInnerMargin, 0, kBadgeMaxQrSide);
}

EventBadgeQrCode::EventBadgeQrCode(QString payload, int side, QWidget* parent)
    : QWidget(parent), payload_(std::move(payload)) {
  setObjectName(u"event-badge-qr"_s);
  code_ = encodeQrCodeM(payload_);
  hasCode_ = code_.has_value();
  setSide(side);
}

void EventBadgeQrCode::setSide(int side) { setFixedSize(side, side); }

void EventBadgeQrCode::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBadgeBackground);
  const std::optional<QrCodeMatrix>& code = code_;
  if (!code || code->width <= 0) return;
  const double inner = width() - 2.0 * kBadgeQuietMargin;
  if (inner <= 0) return;
  const double module = inner / code->width;
  p.setPen(Qt::NoPen);
  p.setBrush(kBadgeInk);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      if (!code->at(x, y)) continue;
      // Slightly wider than a module so that neighbours join without hairline seams.
      p.drawRect(QRectF(kBadgeQuietMargin + x * module, kBadgeQuietMargin + y * module, module + 0.02,
                        module + 0.02));
    }
  }
}

EventBadgeCard::EventBadgeCard(const EventBadge& badge, int qrSide, QWidget* parent) : QWidget(parent) {
  setObjectName(u"event-badge-card"_s);
  setKitShadow(this, KitShadow{QColor(0, 0, 0, 20), {0, 4}, 12});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kBadgeInnerMargin, kBadgeInnerMargin, kBadgeInnerMargin, kBadgeInnerMargin);
  column->setSpacing(0);
  if (badge.displayName) {
    auto* name = new KitLabel(
        *badge.displayName, kBadgeNameStyle, [](const QWidget*) { return kBadgeInk; }, this);
    name->setAlignment(Qt::AlignHCenter);
    name->setMaxLines(2);
    name->setObjectName(u"event-badge-name"_s);
    column->addWidget(name);
    column->addSpacing(4);
  }
  if (badge.categoryName) {
    auto* category = new KitLabel(
        *badge.categoryName, TextStyles::callout, [](const QWidget*) { return kBadgeGrey; }, this);
    category->setAlignment(Qt::AlignHCenter);
    category->setObjectName(u"event-badge-category"_s);
    column->addWidget(category);
    column->addSpacing(12);
  } else {
    column->addSpacing(8);
  }
  qr_ = new EventBadgeQrCode(badge.qrPayload, qrSide, this);
  column->addWidget(qr_, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  auto* title = new KitLabel(
      badge.eventTitle, TextStyles::footnote, [](const QWidget*) { return kBadgeGrey; }, this);
  title->setAlignment(Qt::AlignHCenter);
  title->setMaxLines(2);
  title->setObjectName(u"event-badge-event-title"_s);
  column->addWidget(title);
}

void EventBadgeCard::setQrSide(int side) { qr_->setSide(side); }

void EventBadgeCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(QRectF(rect()), kBadgeRadius), kBadgeBackground);
}

}  // namespace halvoren
