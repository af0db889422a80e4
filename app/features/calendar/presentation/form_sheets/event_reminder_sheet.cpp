#include "app/features/calendar/presentation/form_sheets/event_reminder_sheet.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_form_sheet_texts.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_body.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"
#include "app/l10n/calendar_sheets_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

const QList<int>& eventReminderOffsets() {
  static const QList<int> offsets = {0, 5, 15, 30, 60, 120, 1440, 2880, 10080};
  return offsets;
}

QCoro::Task<> showEventReminderSheet(QWidget* context, QSet<int> currentOffsets,
                                     std::function<void(int)> onPick) {
  if (!context) co_return;
  const CalendarSheetsStrings texts = CalendarSheetsStrings::of(context);
  const QString title = texts.calendarSheetsReminderTitle();
  auto pick = std::make_shared<std::function<void(int)>>(std::move(onPick));
  SheetContentBuilder content = [texts, currentOffsets, pick](QWidget* sheet) -> QWidget* {
    auto* body = new EventSheetBody(sheet);
    QPointer<EventSheetBody> guarded(body);
    body->rebuild([&](QVBoxLayout* column) {
      for (int minutes : eventReminderOffsets()) {
        const bool selected = currentOffsets.contains(minutes);
        auto* row = new EventSheetOptionRow(reminderOptionLabel(texts, minutes), selected);
        row->setObjectName(u"calendar-reminder-"_s + QString::number(minutes));
        row->setOnTap([guarded, pick, minutes, selected] {
          // An offset already on the form is never added twice; the sheet stays open.
          if (selected || !guarded) return;
          if (*pick) (*pick)(minutes);
          if (guarded) closeHalvorenSheet(guarded.data(), minutes);
        });
        column->addWidget(row);
      }
    });
    return body;
  };
  auto shown = showHalvorenSheet<int>(context, std::move(content), title);
  co_await shown;
}

}  // namespace halvoren
