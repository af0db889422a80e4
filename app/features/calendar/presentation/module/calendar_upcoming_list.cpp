#include "app/features/calendar/presentation/module/calendar_upcoming_list.h"

#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_near_end.h"
#include "app/core/ui/list/list_row_overlay.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rows.h"
#include "app/features/calendar/presentation/module/calendar_module_parts.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include "foundation/async/spawn.h"

#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSidePadding = 16;

QList<CalendarAgendaRows::Day> upcomingDays(const CalendarUpcomingList::Content& content,
                                            const QLocale& locale, const CalendarModuleStrings& texts) {
  QList<CalendarAgendaRows::Day> days;
  QSet<QString> used;
  const CalendarOccurrencesByDay byDay = foldCalendarOccurrencesByDay(content.visible);
  for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
    if (it.key() < content.today) continue;
    CalendarAgendaRows::Day day{
        .day = it.key(), .caption = locale.toUpper(calendarDayHeaderText(it.key(), content.localeName))};
    for (const CalendarOccurrence& occurrence : *it) {
      const auto found = content.calendars.constFind(occurrence.calendarId);
      const Calendar* calendar = found == content.calendars.cend() ? nullptr : &*found;
      day.tiles.append(
          {.key = calendarTileKey(u"agenda-event-"_s, occurrence, it.key(), used),
           .occurrence = occurrence,
           .face = agendaTileFace(occurrence, it.key(), content.localeName, texts,
                                  calendarOccurrenceColor(occurrence, calendar),
                                  calendar ? std::optional<QString>(calendar->name) : std::nullopt),
           .highlighted = content.highlightedId == occurrence.occurrenceId});
    }
    days.append(std::move(day));
  }
  return days;
}

}  // namespace

SecondaryButton* calendarLoadMoreButton(const UpcomingOccurrences& value, std::function<void()> onPressed,
                                        QWidget* parent) {
  auto* more = new SecondaryButton(QString(), parent);
  more->setObjectName(u"calendar-upcoming-load-more"_s);
  more->setMaximumWidth(CalendarUpcomingList::kButtonMaxWidth);
  more->setOnPressed(std::move(onPressed));
  updateCalendarLoadMoreButton(more, value);
  return more;
}

void updateCalendarLoadMoreButton(SecondaryButton* button, const UpcomingOccurrences& value) {
  const CalendarModuleStrings s = CalendarModuleStrings::of(button);
  button->setLabel(value.loadMoreFailed ? s.calendarModuleRetry() : s.calendarModuleShowMore());
  button->setLoading(value.isLoadingMore);
}

CalendarUpcomingList::CalendarUpcomingList(Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_ = new VirtualListView(this);
  list_->setObjectName(u"calendar-upcoming-list"_s);
  list_->setPadding(QMarginsF(kSidePadding, 8, kSidePadding, 24));
  rows_ = new CalendarAgendaRows(this);
  list_->setModel(rows_);
  column->addWidget(list_);
  focus_ = new ListKeyFocus(list_, {.takesFocus = [this](int index) { return rows_->isTile(index); },
                                    .changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                    .activate = [this](const QString& key) { activate(key); }});
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key) { activate(key); });

  button_ = calendarLoadMoreButton(
      content_.value, [this] { foundation::spawn(hooks_.loadMore(), u"[Calendar]"_s); }, list_->viewport());
  button_->resize(button_->sizeHint());
  new ListRowOverlay(list_, button_, CalendarAgendaRows::buttonKey());
  // The list and its trigger end with this widget, so the hooks are never called after it.
  nearEnd_ =
      new ListNearEnd(list_,
                      {.hasMore = [this] { return content_.value.hasMore && !content_.value.isLoadingMore; },
                       .loadMore = [this] { return hooks_.loadMore(); },
                       .itemCount = [this] { return int(content_.value.items.size()); }},
                      kLoadMoreDistance);
}

void CalendarUpcomingList::setContent(Content content) {
  content_ = std::move(content);
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  const UpcomingOccurrences& value = content_.value;
  const QString through =
      SkeletonDateFormat(u"yMMMMd"_s, content_.localeName).format(content_.today.addDays(value.scannedDays));
  updateCalendarLoadMoreButton(button_, value);
  const CalendarAgendaRows::Footer footer{
      .note = value.loadMoreFailed ? s.calendarModuleLoadMoreFailed() : s.calendarModuleShownThrough(through),
      .buttonHeight = value.hasMore ? double(button_->sizeHint().height()) : 0};
  rows_->setRows(upcomingDays(content_, locale(), s), footer);
  focus_->dropIfGone();
  nearEnd_->check();
}

void CalendarUpcomingList::activate(const QString& key) {
  const CalendarAgendaRows::Tile* tile = rows_->tileOfKey(key);
  if (!tile) return;
  focus_->setKey(key);
  // The hook may rebuild the list: it gets its own copy.
  const CalendarOccurrence occurrence = tile->occurrence;
  if (hooks_.open) hooks_.open(occurrence);
}

}  // namespace halvoren
