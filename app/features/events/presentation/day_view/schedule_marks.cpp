#include "app/features/events/presentation/day_view/schedule_marks.h"

#include "app/features/calendar/domain/calendar_colors.h"

#include <QtGui/QPainter>

namespace halvoren {

ScheduleGlyphView::ScheduleGlyphView(char32_t glyph, int size, ColorOf color, IconStyle style,
                                     QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)), style_(style) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScheduleGlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, rect(), glyph_, size_, color_(this), style_, said_);
}

ScheduleTrackDot::ScheduleTrackDot(const EventTrack& track, QWidget* parent)
    : QWidget(parent), color_(parseCalendarHexColor(track.color).value_or(fallbackCalendarColor(track.id))) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(track.title);
}

void ScheduleTrackDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  p.drawEllipse(rect());
}

}  // namespace halvoren
