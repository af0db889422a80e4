// EventFormScreen::Parts: the widgets of the event form that its render steps update, and what the form last
// saw of the lists it reads. Private to the form: the screen's source files (the screen, its presets strip,
// reminders, audience and pickers) share it, nothing else includes it.
//
//   parts_->repeatValue->setText(repeatOptionSummary(texts, state));
//   if (parts_->calendars) ...   // none while the calendars load
//
// Owned by its EventFormScreen for the screen's life; UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/event_form_prefs.h"
#include "app/features/calendar/domain/named_audience.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/ministries/application/ministries_list_controller.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class AuthTopBarCheckButton;
class CalendarColorDot;
class HalvorenSwitch;
class DaDataAddressSuggestions;
class EventFormErrorSlot;
class EventFormSectionHeader;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;

// The area the form's background work is spawned under.
extern const QString kEventFormArea;

struct EventFormScreen::Parts {
  TextEditingController title;
  TextEditingController location;
  TextEditingController description;
  HalvorenTextField* titleField = nullptr;
  HalvorenTextField* locationField = nullptr;
  HalvorenTextField* descriptionField = nullptr;
  DaDataAddressSuggestions* suggestions = nullptr;
  AuthTopBarCheckButton* submit = nullptr;
  QStackedLayout* body = nullptr;
  QWidget* emptyState = nullptr;
  QWidget* formPage = nullptr;
  QVBoxLayout* formLayout = nullptr;
  QWidget* column = nullptr;

  EventFormSectionHeader* presetsHeader = nullptr;
  QScrollArea* presetsStrip = nullptr;
  QString presetsSignature;

  HalvorenSwitch* allDaySwitch = nullptr;
  HalvorenFormRow* dateRow = nullptr;
  HalvorenFormRow* startRow = nullptr;
  HalvorenFormRow* endRow = nullptr;
  HalvorenFormRow* endDateRow = nullptr;
  KitLabel* dateValue = nullptr;
  KitLabel* startValue = nullptr;
  KitLabel* endValue = nullptr;
  KitLabel* endDateValue = nullptr;
  QWidget* allDayHint = nullptr;
  EventFormErrorSlot* endError = nullptr;

  KitLabel* repeatValue = nullptr;
  EventFormErrorSlot* weekdaysError = nullptr;

  QWidget* remindersHolder = nullptr;
  QWidget* remindersCard = nullptr;
  QList<int> shownOffsets;
  bool remindersBuilt = false;

  HalvorenFormRow* calendarRow = nullptr;
  CalendarColorDot* calendarDot = nullptr;
  KitLabel* calendarValue = nullptr;

  KitLabel* audienceValue = nullptr;
  EventFormErrorSlot* submitError = nullptr;

  // What the screen last saw of the lists it reads; none while not loaded.
  std::optional<QList<Calendar>> calendars;
  std::optional<QSet<QString>> permissions;
  bool prefsLoading = true;
  std::optional<EventFormPrefs> prefs;
  std::optional<QList<NamedAudience>> audiences;
  std::optional<QList<Ministry>> ministries;
  std::optional<QList<SmallGroup>> groups;
  bool watchingAudienceLists = false;
  bool defaultsScheduled = false;
};

}  // namespace halvoren
