// The calendar filter sheet and the colour sheet.
//
// The filter sheet lists the workspace's calendars grouped by owner (shared, ministries, groups): a tap shows
// or hides a calendar, the bell turns its reminders on or off, "Show all" / "Hide all" act on every calendar
// (also those a search hides), a calendar manager may widen the view to every calendar of the organization,
// and the last row leads to the sync screen. A long press (right click) on a calendar opens the colour sheet:
// twelve accent hues of the theme in force, or the calendar's default colour. Every change shows at once
// (CalendarsController) and is sent; one the server refuses goes back and "Couldn't change settings" is
// toasted.
//
//   showCalendarFilterSheet(container, this);                 // the module's filter button
//   showCalendarColorSheet(container, this, calendarId);
//
// Keys: "calendar-filter-sheet", "calendar-filter-search" (only with more than 8 calendars),
// "calendar-show-all", "calendar-hide-all", "calendar-filter-nothing-found", "calendar-row-<id>",
// "calendar-swatch-<id>", "calendar-bell-<id>", "calendar-scope-all", "calendar-filter-hint",
// "calendar-sync-row"; the colour sheet: "calendar-color-sheet", "calendar-color-swatch-<index>",
// "calendar-color-default". UI thread only; the container must outlive the sheets.
#pragma once

#include "app/features/calendar/domain/calendar.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenSearchField;
class TextEditingController;

inline constexpr int kCalendarFilterSearchThreshold = 8;

// The twelve accent hues a member picks a calendar's colour from, in the theme's brightness: red, orange,
// yellow, green, mint, teal, cyan, blue, indigo, purple, pink, brown. They are the kit's increased-contrast
// hues, which stay legible as small dots and text tints on either background.
QList<QColor> calendarAccentPalette(bool dark);
// "#RRGGBB", upper-case, alpha dropped.
QString calendarColorToHex(const QColor& color);

// The non-archived calendars whose name contains the trimmed query (any case); all of them for an empty one.
QList<Calendar> calendarsMatching(const QList<Calendar>& calendars, const QString& query);

void showCalendarFilterSheet(foundation::ProviderContainer& container, QWidget* context);
void showCalendarColorSheet(foundation::ProviderContainer& container, QWidget* context, qint64 calendarId);

// The filter sheet's content.
class CalendarFilterBody : public QWidget {
  Q_OBJECT

 public:
  CalendarFilterBody(foundation::ProviderContainer& container, std::function<void()> onOpenSync,
                     QWidget* parent = nullptr);
  ~CalendarFilterBody() override;

  TextEditingController* search() const { return search_.get(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  QWidget* buildRow(const Calendar& calendar, QWidget* parent);
  void toggleEnabled(const Calendar& calendar);
  void toggleNotifications(const Calendar& calendar);
  void setAll(bool enabled);
  void openColorSheet(qint64 calendarId);
  void toastError();

  foundation::ConsumerScope scope_;
  std::function<void()> onOpenSync_;
  std::unique_ptr<TextEditingController> search_;
  foundation::AsyncValue<QList<Calendar>> calendars_;
  bool showAll_ = true;
  bool canManage_ = false;
  bool ready_ = false;
  QVBoxLayout* layout_ = nullptr;
  HalvorenSearchField* searchField_ = nullptr;
  QWidget* showAllButton_ = nullptr;
  QWidget* hideAllButton_ = nullptr;
  QPointer<QWidget> list_;
};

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
