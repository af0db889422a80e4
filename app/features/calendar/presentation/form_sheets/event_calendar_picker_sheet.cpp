#include "app/features/calendar/presentation/form_sheets/event_calendar_picker_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_body.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"
#include "app/features/calendar/presentation/widgets/calendar_color_dot.h"
#include "app/l10n/calendar_sheets_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kReadOnlyDotOpacity = 0.35;

}  // namespace

QList<Calendar> calendarPickerOrder(const QList<Calendar>& calendars, const QSet<qint64>& writableIds) {
  QList<Calendar> ordered;
  // The form passes the calendars that are not archived; an archived one is never offered all the same.
  for (const Calendar& calendar : calendars) {
    if (!calendar.isArchived && writableIds.contains(calendar.id)) ordered.append(calendar);
  }
  for (const Calendar& calendar : calendars) {
    if (!calendar.isArchived && !writableIds.contains(calendar.id)) ordered.append(calendar);
  }
  return ordered;
}

QCoro::Task<> showEventCalendarPickerSheet(QWidget* context, QList<Calendar> calendars,
                                           std::function<void(qint64)> onPick,
                                           std::optional<qint64> currentCalendarId,
                                           QSet<qint64> writableIds) {
  if (!context) co_return;
  const CalendarSheetsStrings s = CalendarSheetsStrings::of(context);
  const QString title = s.calendarSheetsCalendarTitle();
  auto pick = std::make_shared<std::function<void(qint64)>>(std::move(onPick));
  const QList<Calendar> ordered = calendarPickerOrder(calendars, writableIds);
  SheetContentBuilder content = [s, ordered, pick, currentCalendarId,
                                 writableIds](QWidget* sheet) -> QWidget* {
    auto* body = new EventSheetBody(sheet);
    QPointer<EventSheetBody> guarded(body);
    body->rebuild([&](QVBoxLayout* column) {
      bool anyReadOnly = false;
      for (const Calendar& calendar : ordered) {
        const qint64 id = calendar.id;
        const bool writable = writableIds.contains(id);
        auto* row = new EventSheetOptionRow(calendar.name, writable && currentCalendarId == id);
        auto* dot = new CalendarColorDot(calendar.color());
        row->setLeading(dot);
        if (writable) {
          row->setObjectName(u"calendar-picker-"_s + QString::number(id));
          row->setOnTap([guarded, pick, id] {
            if (!guarded) return;
            if (*pick) (*pick)(id);
            if (guarded) closeHalvorenSheet(guarded.data(), id);
          });
        } else {
          anyReadOnly = true;
          dot->setOpacity(kReadOnlyDotOpacity);
          row->setDimmed(true);
          row->setObjectName(u"calendar-picker-readonly-"_s + QString::number(id));
          const QString why = s.calendarSheetsReadOnlyToast();
          row->setOnTap([guarded, why] {
            if (guarded) showAppToast(guarded.data(), why, {.kind = FeedbackKind::info});
          });
        }
        column->addWidget(row);
      }
      if (anyReadOnly) {
        auto* note = new KitLabel(s.calendarSheetsReadOnlyFootnote(), TextStyles::footnote,
                                  [](const QWidget* w) { return kitColors(w).labelTertiary; });
        note->setObjectName(u"calendar-picker-footnote"_s);
        note->setMaxLines(0);
        note->setContentsMargins(12, 10, 12, 0);
        column->addWidget(note);
      }
    });
    return body;
  };
  auto shown = showHalvorenSheet<qint64>(context, std::move(content), title);
  co_await shown;
}

}  // namespace halvoren
