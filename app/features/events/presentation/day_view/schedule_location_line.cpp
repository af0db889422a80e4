#include "app/features/events/presentation/day_view/schedule_location_line.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/events/presentation/day_view/schedule_glyphs.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

namespace {

constexpr int kLineGap = 6;

}  // namespace

ScheduleLocationLine::ScheduleLocationLine(EventLocation location, qint64 ownerId, const QString& keyPrefix,
                                           TextStyle style, ColorOf iconColor, int iconSize, QWidget* parent)
    : TapTarget(parent),
      location_(std::move(location)),
      iconColor_(std::move(iconColor)),
      iconSize_(iconSize) {
  const QString id = QString::number(ownerId);
  setObjectName(keyPrefix + QStringLiteral("-location-tap-") + id);
  const std::optional<QString> address = location_.offsiteAddress();
  offsite_ = address.has_value();
  QString text = location_.name;
  if (address) text += QStringLiteral(" · ") + *address;
  ColorOf textColor = offsite_ ? ColorOf(&ScheduleColors::attentionText) : iconColor_;
  label_ = new KitLabel(text, style, textColor, this);
  label_->setObjectName(keyPrefix + QStringLiteral("-location-") + id);
  label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(iconSize_ + kLineGap, 0, 0, 0);
  row->setSpacing(kLineGap);
  row->addWidget(label_, 1);
  if (offsite_) {
    auto* pill =
        new SchedulePill(EventsScheduleStrings::of(parent).eventScheduleDifferentAddress(),
                         &ScheduleColors::attentionFill, &ScheduleColors::attentionText, std::nullopt, this);
    pill->setObjectName(keyPrefix + QStringLiteral("-location-offsite-") + id);
    row->addWidget(pill, 0);
  }
  setAccessibleName(EventsScheduleStrings::of(parent).eventScheduleHallAnnouncement(location_.name));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScheduleLocationLine::setOnOpen(std::function<void(const EventLocation&)> onOpen) {
  setAttribute(Qt::WA_TransparentForMouseEvents, !onOpen);
  if (!onOpen) {
    setOnTap({});
    return;
  }
  setOnTap([this, onOpen = std::move(onOpen)] { onOpen(location_); });
}

QString ScheduleLocationLine::labelText() const { return label_->text(); }

void ScheduleLocationLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = offsite_ ? ScheduleColors::attentionText(this) : iconColor_(this);
  const QRectF box(0, (height() - iconSize_) / 2.0, iconSize_, iconSize_);
  paintIcon(p, box, offsite_ ? ScheduleGlyphs::offsite : ScheduleGlyphs::hall, iconSize_, color);
}

}  // namespace halvoren
