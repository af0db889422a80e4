#include "app/features/groups/presentation/meetings/attendance_date_sheet.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/meetings/meetings_glyphs.h"
#include "app/features/groups/presentation/meetings/suggested_meeting_dates.h"
#include "app/l10n/groups_meetings_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

QWidget* AttendanceDateSheet::buildBody(QWidget* sheet, const QList<QDate>& dates, QDate today) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(sheet);
  const QLocale locale = attendanceLocale(sheet);
  auto* body = new QWidget(sheet);
  body->setObjectName(u"attendance-date-sheet"_s);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(16, 4, 16, 16);
  layout->setSpacing(12);
  if (!dates.isEmpty()) {
    QList<QWidget*> rows;
    for (const QDate& date : dates) {
      const QString text = date == today ? s.meetingsDateToday()
                                         : s.meetingsDateOption(attendanceWeekday(date, locale),
                                                                attendanceDayMonth(date, locale));
      auto* row = new HalvorenFormRow(text);
      row->setObjectName(u"attendance-date-"_s + date.toString(u"yyyy-MM-dd"_s));
      QPointer<QWidget> guard(row);
      row->setOnTap([guard, date] {
        if (guard) closeHalvorenSheet(guard.data(), AttendanceDateChoice{date});
      });
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows);
    card->setOnSheet(true);
    layout->addWidget(card);
  }
  auto* other = new HalvorenFormRow(s.meetingsDateOther());
  other->setObjectName(u"attendance-date-other"_s);
  other->setLeading(new SettingsIconTile(MeetingsGlyphs::calendar, colors(sheet).accent));
  other->setChevron(true);
  QPointer<QWidget> guard(other);
  other->setOnTap([guard] {
    if (guard) closeHalvorenSheet(guard.data(), AttendanceDateChoice{std::nullopt});
  });
  auto* otherCard = new HalvorenFormCard({other});
  otherCard->setOnSheet(true);
  layout->addWidget(otherCard);
  return body;
}

QCoro::Task<std::optional<QDate>> AttendanceDateSheet::show(QWidget* context, std::optional<qint64> dayOfWeek,
                                                            foundation::DateTime now) {
  if (!context) co_return std::nullopt;
  QPointer<QWidget> alive(context);
  const QDate today = now.toLocal().date();
  const QList<QDate> dates = suggestedMeetingDates(dayOfWeek, today);
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(context);
  // Named before the await: g++ 12 destroys a capturing lambda temporary of a co_await expression twice.
  SheetContentBuilder body = [dates, today](QWidget* sheet) { return buildBody(sheet, dates, today); };
  auto shown = showHalvorenSheet<AttendanceDateChoice>(context, std::move(body), s.meetingsDateSheetTitle());
  const std::optional<AttendanceDateChoice> choice = co_await shown;
  if (!choice || !alive) co_return std::nullopt;
  if (choice->date) co_return choice->date;
  const foundation::DateTime initial = foundation::DateTime::fromQDateTime(QDateTime(today, QTime(0, 0)));
  const foundation::DateTime minimum =
      foundation::DateTime::fromQDateTime(QDateTime(today.addYears(-5), QTime(0, 0)));
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      alive, initial, HalvorenDatePickerMode::date, s.meetingsDatePickerTitle(), minimum, initial);
  if (!picked || !alive) co_return std::nullopt;
  co_return picked->toLocal().date();
}

}  // namespace halvoren
