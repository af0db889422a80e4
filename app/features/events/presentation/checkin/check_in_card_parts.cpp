#include "app/features/events/presentation/checkin/check_in_card_parts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/events_checkin_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kCardRadius = 24;
constexpr double kBannerRadius = 14;
constexpr double kToneFill = 0.12;

QColor checkInPartsTinted(QColor color) {
  color.setAlphaF(kToneFill);
  return color;
}

}  // namespace

CheckInCardSurface::CheckInCardSurface(QWidget* parent) : QWidget(parent) {}

void CheckInCardSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  QPainterPath path;
  path.moveTo(box.left(), box.bottom());
  path.lineTo(box.left(), box.top() + kCardRadius);
  path.arcTo(QRectF(box.left(), box.top(), 2 * kCardRadius, 2 * kCardRadius), 180, -90);
  path.lineTo(box.right() - kCardRadius, box.top());
  path.arcTo(QRectF(box.right() - 2 * kCardRadius, box.top(), 2 * kCardRadius, 2 * kCardRadius), 90, -90);
  path.lineTo(box.right(), box.bottom());
  path.closeSubpath();
  p.fillPath(path, colors(this).card);
  p.setPen(QPen(kitColors(this).separator, 1));
  p.drawLine(QPointF(box.left() + kCardRadius, box.top() + 0.5),
             QPointF(box.right() - kCardRadius, box.top() + 0.5));
}

QColor checkInToneColor(const QWidget* widget, CheckInTone tone) {
  switch (tone) {
    case CheckInTone::success:
      return colors(widget).success;
    case CheckInTone::warning:
      return colors(widget).warning;
    case CheckInTone::danger:
      return colors(widget).error;
    case CheckInTone::neutral:
      break;
  }
  return kitColors(widget).labelSecondary;
}

CheckInBanner::CheckInBanner(CheckInTone tone, char32_t icon, const QString& title, const QString& subtitle,
                             QWidget* parent)
    : QWidget(parent), tone_(tone), icon_(icon) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  iconBox_ = new QWidget(this);
  iconBox_->setFixedSize(24, 24);
  row->addWidget(iconBox_, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new KitLabel(
      title, TextStyles::headline, [tone](const QWidget* w) { return checkInToneColor(w, tone); }, this);
  titleLabel->setMaxLines(2);
  titleLabel->setObjectName(u"check-in-banner-title"_s);
  texts->addWidget(titleLabel);
  if (!subtitle.isEmpty()) {
    auto* sub = new KitLabel(
        subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    sub->setMaxLines(3);
    sub->setObjectName(u"check-in-banner-subtitle"_s);
    texts->addWidget(sub);
  }
  row->addLayout(texts, 1);
}

void CheckInBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = checkInToneColor(this, tone_);
  p.fillPath(roundedRect(QRectF(rect()), kBannerRadius), checkInPartsTinted(tone));
  paintIcon(p, QRectF(iconBox_->geometry()), icon_, 22, tone, IconStyle::fill);
}

QWidget* makeCheckInPersonHeader(const std::optional<QString>& displayName, qint64 participantId,
                                 const std::optional<QString>& categoryName,
                                 const std::optional<QString>& avatarUrl, double avatarSize,
                                 const QString& keyPrefix, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* avatar = new HalvorenAvatar(displayName.value_or(QString()), participantId, avatarSize, header);
  avatar->setAvatarUrl(avatarUrl);
  row->addWidget(avatar, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new KitLabel(
      displayName.value_or(EventsCheckinStrings::of(parent).checkInNoName()),
      avatarSize > 50 ? TextStyles::title : TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
  name->setMaxLines(2);
  name->setObjectName(keyPrefix + u"-name"_s);
  texts->addWidget(name);
  if (categoryName) {
    auto* category = new KitLabel(
        *categoryName, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        header);
    category->setObjectName(keyPrefix + u"-category"_s);
    texts->addWidget(category);
  }
  row->addLayout(texts, 1);
  return header;
}

CheckInPill::CheckInPill(QString label, std::optional<char32_t> icon,
                         std::function<QColor(const QWidget*)> color, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), icon_(icon), color_(std::move(color)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CheckInPill::sizeHint() const {
  const double text = textWidth(label_, kitFont(this, TextStyles::footnoteMedium));
  return QSize(int(std::ceil(text + 20 + (icon_ ? 20 : 0))), 26);
}

void CheckInPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = color_(this);
  p.fillPath(pillPath(QRectF(rect())), checkInPartsTinted(color));
  double x = 10;
  if (icon_) {
    paintIcon(p, QRectF(x, 0, 16, height()), *icon_, 16, color);
    x += 20;
  }
  drawText(p, QRectF(x, 0, width() - x - 8, height()), label_, kitFont(this, TextStyles::footnoteMedium),
           color, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

void paintCheckInSelectionIndicator(QPainter& painter, const QRectF& box, bool selected,
                                    const QWidget* widget) {
  const QRectF ring = box.adjusted(1, 1, -1, -1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors(widget).accent);
    painter.drawEllipse(ring);
    paintIcon(painter, ring, 0xE182, ring.width() * 0.6, colors(widget).onAccent, IconStyle::bold);
  } else {
    painter.setPen(QPen(kitColors(widget).labelTertiary, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
  }
  painter.restore();
}

}  // namespace halvoren
