// The calendar filter sheet; the colour sheet it opens is declared in calendar_color_sheet.h.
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
// "calendar-sync-row". UI thread only; the container must outlive the sheets.
#pragma once

#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/presentation/filter/calendar_color_sheet.h"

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
struct ScrollPage;
class TextEditingController;

inline constexpr int kCalendarFilterSearchThreshold = 8;

// The non-archived calendars whose name contains the trimmed query (any case); all of them for an empty one.
QList<Calendar> calendarsMatching(const QList<Calendar>& calendars, const QString& query);

void showCalendarFilterSheet(foundation::ProviderContainer& container, QWidget* context);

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
  void addSections(const ScrollPage& page, const QList<Calendar>& matching);
  void addAllCalendarsToggle(const ScrollPage& page);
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

}  // namespace halvoren
