#include "app/features/calendar/presentation/module/calendar_agenda_pane.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/presentation/module/calendar_module_parts.h"
#include "app/features/calendar/presentation/module/calendar_view_controller.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAgendaArea = u"[Calendar]"_s;

QString localeOf(const QWidget* w) { return textsLocaleName(w); }

}  // namespace

CalendarAgendaPane::CalendarAgendaPane(foundation::ProviderContainer& container,
                                       std::function<void(const CalendarOccurrence&)> onSelect,
                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), onSelect_(std::move(onSelect)) {
  setObjectName(u"calendar-pane-agenda"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  scope_.watch(calendarsControllerProvider, [this](const foundation::AsyncValue<QList<Calendar>>& value) {
    calendars_ = value;
    render();
  });
  scope_.watch(enabledCalendarIdsProvider, [this](const QSet<qint64>& ids) {
    enabled_ = ids;
    render();
  });
  scope_.watch(myWorkspacePermissionsProvider, [this](const foundation::AsyncValue<QSet<QString>>& value) {
    const QSet<QString>* codes = value.valueOrNull();
    permissions_ = codes ? *codes : QSet<QString>{};
    render();
  });
  scope_.watch(calendarViewControllerProvider,
               [this](const CalendarViewState& view) { follow(view.selectedDay); });
  ready_ = true;
  render();
}

void CalendarAgendaPane::follow(QDate day) {
  if (day == start_) return;
  start_ = day;
  const QDate firstMonth = calendarMonthOf(start_);
  const QDate lastMonth = calendarMonthOf(calendarAgendaLastDay(start_));
  const bool wasReady = ready_;
  ready_ = false;
  first_ = foundation::AsyncValue<QList<CalendarOccurrence>>::loading();
  firstWatch_ = scope_.container().listen(
      monthOccurrencesProvider(calendarDayStart(firstMonth)),
      [this](const auto&, const foundation::AsyncValue<QList<CalendarOccurrence>>& next) {
        first_ = next;
        render();
      },
      true);
  if (lastMonth != firstMonth) {
    second_ = foundation::AsyncValue<QList<CalendarOccurrence>>::loading();
    secondWatch_ = scope_.container().listen(
        monthOccurrencesProvider(calendarDayStart(lastMonth)),
        [this](const auto&, const foundation::AsyncValue<QList<CalendarOccurrence>>& next) {
          second_ = next;
          render();
        },
        true);
  } else {
    second_.reset();
    secondWatch_.cancel();
  }
  ready_ = wasReady;
  render();
}

void CalendarAgendaPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void CalendarAgendaPane::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void CalendarAgendaPane::render() {
  if (!ready_) return;
  // Data arriving late (a month, the calendars, the member's rights) builds the agenda again under the
  // keyboard: it stays on the tile or button of the same name, and Tab walks the new agenda where the old
  // one stood.
  RebuiltPart rebuilt({header_, body_});
  QWidget* header = buildHeader();
  QWidget* body = buildBody();
  layout_->addWidget(header);
  layout_->addWidget(body, 1);
  rebuilt.place(header);
  rebuilt.place(body);
  rebuilt.handBack(this);
  rebuilt.drop();
  header_ = header;
  body_ = body;
}

// The header: the title and, when some calendar takes new events, "New event" for the selected day.
QWidget* CalendarAgendaPane::buildHeader() {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(20, 16, 16, 8);
  headerRow->addWidget(new KitLabel(
                           s.calendarModuleUpcoming(), TextStyles::title,
                           [](const QWidget* w) { return kitColors(w).labelPrimary; }, header),
                       1);
  const QList<Calendar>* calendars = calendars_.valueOrNull();
  if (calendars && anyCalendarWritable(*calendars, permissions_)) {
    auto* create = new KitTextButton(header);
    create->setObjectName(u"calendar-agenda-create"_s);
    create->setText(u"+ "_s + s.calendarModuleNewEvent());
    create->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    const QDate day = start_;
    QPointer<CalendarAgendaPane> self(this);
    create->setOnTap([self, container, day] {
      if (!self) return;
      EventFormArgs args;
      args.initialDay = calendarDayStart(day);
      foundation::spawn(adaptivePush(*container, self, u"/calendar/events/create"_s, std::any(args)),
                        kAgendaArea);
    });
    headerRow->addWidget(create);
  }
  return header;
}

// The failure with Retry, the ring while the months load, the empty agenda, or the days' cards.
QWidget* CalendarAgendaPane::buildBody() {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  const QList<Calendar>* calendars = calendars_.valueOrNull();
  QWidget* body = nullptr;
  const bool firstFailed = !first_.hasValue() && first_.hasError();
  const bool secondFailed = second_ && !second_->hasValue() && second_->hasError();
  if (firstFailed || secondFailed) {
    shown_ = Shown::error;
    body = new CentredMessage(
        {.key = u"calendar-agenda-pane-error"_s,
         .body = s.calendarModuleLoadFailed(),
         .action =
             MessageAction{.key = u"calendar-agenda-retry"_s,
                           .label = s.calendarModuleRetry(),
                           .onPressed = [container] { container->invalidate(monthOccurrencesProvider); }},
         .icon = CalendarGlyphs::error,
         .fillsArea = true},
        this);
  } else if (!first_.hasValue() || (second_ && !second_->hasValue())) {
    shown_ = Shown::loading;
    body = new QWidget(this);
    body->setObjectName(u"calendar-agenda-loading"_s);
    auto* column = new QVBoxLayout(body);
    auto* spinner = new Spinner(body);
    spinner->setFixedSize(28, 28);
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else {
    const QList<CalendarOccurrence> merged = mergeCalendarOccurrencesOnce(
        *first_.valueOrNull(), second_ ? *second_->valueOrNull() : QList<CalendarOccurrence>{});
    const CalendarOccurrencesByDay days = calendarAgendaDays(merged, enabled_, start_);
    if (days.isEmpty()) {
      shown_ = Shown::empty;
      body = new CentredMessage({.key = u"calendar-agenda-empty-text"_s,
                                 .body = s.calendarModuleNoUpcoming(),
                                 .icon = CalendarGlyphs::calendar,
                                 .fillsArea = true},
                                this);
      body->setObjectName(u"calendar-agenda-empty"_s);
    } else {
      shown_ = Shown::list;
      QScrollArea* area = makeTransparentScrollArea(this);
      area->setObjectName(u"calendar-agenda-list"_s);
      ScrollPage page = makeScrollColumn({.maxWidth = 720, .margins = {16, 0, 16, 24}, .spacing = 8});
      const CalendarsById byId = calendars ? calendarsById(*calendars) : CalendarsById{};
      auto onSelect = onSelect_;
      QSet<QString> used;
      for (auto it = days.cbegin(); it != days.cend(); ++it) {
        page.layout->addWidget(
            new EventFormSectionHeader(calendarDayHeaderText(it.key(), localeOf(this)), page.column));
        page.layout->addWidget(buildCalendarAgendaCard(*it, byId, localeOf(this),
                                                       {.keyPrefix = u"pane-agenda-event-"_s,
                                                        .onTap =
                                                            [onSelect](const CalendarOccurrence& o) {
                                                              if (onSelect) onSelect(o);
                                                            },
                                                        .day = it.key(),
                                                        .usedKeys = &used},
                                                       page.column));
      }
      page.layout->addStretch(1);
      setScrollPageWidget(area, page.page);
      body = area;
    }
  }
  return body;
}

}  // namespace halvoren
