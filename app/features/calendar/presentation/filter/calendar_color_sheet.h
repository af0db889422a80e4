// The colour sheet of one calendar: twelve accent hues of the theme in force, or the calendar's default colour.
// A choice closes the sheet, shows at once (CalendarsController) and is sent; one the server refuses goes back
// and "Couldn't change settings" is toasted in the window.
//
//   showCalendarColorSheet(container, this, calendarId);      // a long press on a calendar of the filter sheet
//
// Keys: "calendar-color-sheet", "calendar-color-swatch-<index>", "calendar-color-default". UI thread only; the
// container must outlive the sheet.
#pragma once

#include "app/features/calendar/domain/calendar.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

// The twelve accent hues a member picks a calendar's colour from, in the theme's brightness: red, orange,
// yellow, green, mint, teal, cyan, blue, indigo, purple, pink, brown. They are the kit's increased-contrast
// hues, which stay legible as small dots and text tints on either background.
QList<QColor> calendarAccentPalette(bool dark);
// "#RRGGBB", upper-case, alpha dropped.
QString calendarColorToHex(const QColor& color);

void showCalendarColorSheet(foundation::ProviderContainer& container, QWidget* context, qint64 calendarId);

// The colour sheet's content for one calendar; empty when the calendar is not in the list.
class CalendarColorBody : public QWidget {
  Q_OBJECT

 public:
  CalendarColorBody(foundation::ProviderContainer& container, qint64 calendarId, QWidget* parent = nullptr);

  // Closes the sheet, then sends the colour (none: the default); a refusal is toasted in the window.
  void apply(std::optional<QString> color);

  // What the sheet marks: the index of the checked swatch (-1: none) and whether "Default color" is checked.
  int markedSwatch() const { return markedSwatch_; }
  bool defaultMarked() const { return defaultMarked_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  qint64 calendarId_;
  std::optional<Calendar> calendar_;
  int markedSwatch_ = -1;
  bool defaultMarked_ = false;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> content_;
};

}  // namespace halvoren
