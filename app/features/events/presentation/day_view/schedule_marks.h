// The small painted marks of programme rows and cards: one icon-font glyph and the 8 px dot of a track, as
// child widgets so that each mark carries its own key.
//
//   auto* icon = new ScheduleGlyphView(0xE600, 14, &ScheduleColors::secondaryText, IconStyle::regular, row);
//   auto* dot = new ScheduleTrackDot(trackColor(track), row);
//   mark->setSaid(texts.eventScheduleSlotChosen());   // a glyph that stands for words the row must say
//
// Both ignore the mouse. UI thread only.
#pragma once

#include "app/core/theme/icons.h"
#include "app/features/events/domain/event_schedule_items.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace halvoren {

class ScheduleGlyphView : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;
  ScheduleGlyphView(char32_t glyph, int size, ColorOf color, IconStyle style, QWidget* parent);

  // What the glyph tells in place of words ("You're signed up"), painted with it (paintIcon's `said`).
  void setSaid(QString said) { said_ = std::move(said); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
  ColorOf color_;
  IconStyle style_;
  QString said_;
};

class ScheduleTrackDot : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 8;
  // The track's own colour, else the colour its id seeds; announced with the track's title.
  ScheduleTrackDot(const EventTrack& track, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace halvoren
