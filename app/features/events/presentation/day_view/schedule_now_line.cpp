#include "app/features/events/presentation/day_view/schedule_now_line.h"

#include "app/core/theme/text_styles.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kRule = 1.5;
constexpr double kCapsuleLeft = 4;
constexpr double kCapsulePadX = 7;
constexpr double kCapsuleHeight = 18;

// Marker children carry the keys of the rule and the time capsule; the line paints both itself, so that the
// glow may spill over the neighbouring blocks.
class NowLineMarker : public QWidget {
 public:
  NowLineMarker(const QString& key, QWidget* parent) : QWidget(parent) {
    setObjectName(key);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

ScheduleNowLine::ScheduleNowLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  rule_ = new NowLineMarker(QStringLiteral("event-schedule-now-line-rule"), this);
  capsule_ = new NowLineMarker(QStringLiteral("event-schedule-now-line-time"), this);
}

void ScheduleNowLine::setNow(const foundation::DateTime& now, const QString& localeName) {
  const QString text = scheduleClockTime(now, localeName);
  if (text == time_) return;
  time_ = text;
  layoutMarkers();
  update();
}

void ScheduleNowLine::resizeEvent(QResizeEvent*) { layoutMarkers(); }

QRectF ScheduleNowLine::capsuleRect() const {
  const double textWidth = QFontMetricsF(kitFont(this, TextStyles::caption2Bold)).horizontalAdvance(time_);
  return QRectF(kCapsuleLeft, height() / 2.0 - kCapsuleHeight / 2, textWidth + 2 * kCapsulePadX,
                kCapsuleHeight);
}

void ScheduleNowLine::layoutMarkers() {
  rule_->setGeometry(0, height() / 2 - 1, width(), 2);
  capsule_->setGeometry(capsuleRect().toAlignedRect());
}

QSize ScheduleNowLine::sizeHint() const { return QSize(200, kHeight); }

void ScheduleNowLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = ScheduleColors::nowLine(this);
  const double mid = height() / 2.0;
  QColor glow = color;
  glow.setAlphaF(0.25);
  p.fillRect(QRectF(0, mid - 2.5, width(), 5), glow);
  p.fillRect(QRectF(0, mid - kRule / 2, width(), kRule), color);
  const QFont font = kitFont(this, TextStyles::caption2Bold);
  const QRectF capsule = capsuleRect();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(capsule, kCapsuleHeight / 2, kCapsuleHeight / 2);
  p.setFont(font);
  p.setPen(ScheduleColors::onAccent(this));
  p.drawText(capsule, Qt::AlignCenter, time_);
}

}  // namespace halvoren
