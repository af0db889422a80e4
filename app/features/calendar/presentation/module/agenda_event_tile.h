// AgendaEventTile: one occurrence in a day's card: a dot in its colour, the time column ("All day", or the
// start with the end under it), the title on one line and the calendar's name under it, and a chevron. The
// tile of the occurrence shown beside the list is tinted.
//
//   auto* tile = new AgendaEventTile(occurrence, u"en"_s, colour, calendar ? calendar->name : std::nullopt);
//   tile->setOnTap([=] { open(occurrence); });
//   tile->setHighlighted(occurrence.occurrenceId == selectedId);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/domain/calendar_occurrence.h"

#include <QtGui/QColor>

#include <optional>

namespace halvoren {

class AgendaEventTile : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 52;
  static constexpr int kTimeWidth = 50;

  AgendaEventTile(CalendarOccurrence occurrence, QString localeName, QColor color,
                  std::optional<QString> calendarName, QWidget* parent = nullptr);

  void setHighlighted(bool highlighted);
  bool highlighted() const { return highlighted_; }
  const CalendarOccurrence& occurrence() const { return occurrence_; }
  QColor color() const { return color_; }
  // What the tile writes: the time column's two lines (the second may be empty) and the subtitle (empty when
  // none is shown).
  QString startText() const;
  QString endText() const;
  QString subtitle() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CalendarOccurrence occurrence_;
  QString localeName_;
  QColor color_;
  std::optional<QString> calendarName_;
  bool highlighted_ = false;
};

}  // namespace halvoren
