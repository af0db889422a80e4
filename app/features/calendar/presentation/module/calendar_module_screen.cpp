#include "app/features/calendar/presentation/module/calendar_module_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_icon_button_group.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/application/upcoming_occurrences_controller.h"
#include "app/features/calendar/presentation/filter/calendar_filter_sheet.h"
#include "app/features/calendar/presentation/module/calendar_module_errors.h"
#include "app/features/calendar/presentation/module/calendar_module_parts.h"
#include "app/features/calendar/presentation/module/calendar_month_swipe.h"
#include "app/features/calendar/presentation/module/calendar_upcoming_list.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kModuleArea = u"[Calendar]"_s;
constexpr int kPreviewDays = 5;

QWidget* spinnerPage(const QString& key) {
  auto* page = new QWidget;
  page->setObjectName(key);
  auto* column = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setFixedSize(28, 28);
  column->addStretch(1);
  column->addWidget(spinner, 0, Qt::AlignCenter);
  column->addStretch(1);
  return page;
}

QString errorBody(const CalendarModuleStrings& s, const CalendarFailure& failure) {
  if (failure.connection) return s.calendarModuleCheckConnection();
  return failure.message.value_or(s.calendarModuleSomethingWrong());
}

char32_t errorIcon(const CalendarFailure& failure) {
  return failure.connection ? CalendarModuleGlyphs::connection : CalendarGlyphs::error;
}

}  // namespace

CalendarModuleScreen::CalendarModuleScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"calendar-module"_s);
  setFocusPolicy(Qt::StrongFocus);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  buildTopBar();
  // Every body (month, list, the centred states) lies in one pull-to-refresh that runs the refresh, as F5
  // does.
  bodyHost_ = new QWidget;
  bodyLayout_ = new QVBoxLayout(bodyHost_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->setSpacing(0);
  auto* pull = new PullToRefresh(this);
  pull->setBody(bodyHost_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  pull->setOnRefresh([pullContainer] { return refresh(pullContainer); });
  layout_->addWidget(pull, 1);

  rendering_ = true;
  scope_.watch(calendarsControllerProvider, [this](const foundation::AsyncValue<QList<Calendar>>& value) {
    calendars_ = value;
    const QList<Calendar>* list = value.valueOrNull();
    calendarsById_ = list ? calendarsById(*list) : CalendarsById{};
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
  scope_.watch(calendarViewControllerProvider, [this](const CalendarViewState& view) { onView(view); });
  rendering_ = false;
  render();
}

CalendarModuleScreen::~CalendarModuleScreen() = default;

void CalendarModuleScreen::buildTopBar() {
  // Built again in a new language while the keyboard may be on its toggle: the new bar takes the old one's
  // place in the Tab order and the keyboard goes to its control of the same name.
  RebuiltPart rebuilt({topBar_});
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  auto* bar = new HalvorenTopBar(s.calendarModuleTitle(), this);
  toggle_ = new HalvorenSegmentedBar(
      {{.label = s.calendarModuleMonth(), .key = u"calendar-view-month"_s},
       {.label = s.calendarModuleList(), .key = u"calendar-view-list"_s}},
      view_.segment == CalendarViewSegment::list ? 1 : 0,
      [this](int index) {
        scope_.read(calendarViewControllerProvider.notifier())
            ->setSegment(index == 1 ? CalendarViewSegment::list : CalendarViewSegment::month);
      },
      this);
  toggle_->setObjectName(u"calendar-view-toggle"_s);
  auto* toggleRow = new QWidget(this);
  auto* toggleLayout = new QHBoxLayout(toggleRow);
  toggleLayout->setContentsMargins(16, 0, 16, 4);
  toggleLayout->addWidget(toggle_);
  bar->setBottom(toggleRow);
  const bool again = topBar_ != nullptr;
  topBar_ = bar;
  layout_->insertWidget(0, bar);
  if (!again) return;
  rebuilt.place(bar);
  rebuilt.handBack(bar);
  rebuilt.drop();
}

void CalendarModuleScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A screen made before it joined its window learns the window's language here.
  if (event->type() == QEvent::LocaleChange && topBar_) {
    buildTopBar();
    render();
  }
}

void CalendarModuleScreen::setSelection(CalendarOccurrenceSelected onSelect,
                                        std::optional<QString> selectedId) {
  const bool same = static_cast<bool>(onSelect) == static_cast<bool>(onSelect_) && selectedId == selectedId_;
  onSelect_ = std::move(onSelect);
  selectedId_ = std::move(selectedId);
  if (!same) render();
}

void CalendarModuleScreen::onView(const CalendarViewState& view) {
  view_ = view;
  watchMonth();
  watchPreview();
  watchUpcoming();
  render();
}

void CalendarModuleScreen::watchMonth() {
  if (monthKey_ == view_.visibleMonth) return;
  monthKey_ = view_.visibleMonth;
  month_ = foundation::AsyncValue<QList<CalendarOccurrence>>::loading();
  const bool outer = !rendering_;
  rendering_ = true;
  monthWatch_ = scope_.container().listen(
      monthOccurrencesProvider(calendarDayStart(monthKey_)),
      [this](const auto&, const foundation::AsyncValue<QList<CalendarOccurrence>>& next) {
        month_ = next;
        render();
      },
      true);
  if (outer) rendering_ = false;
}

void CalendarModuleScreen::watchPreview() {
  if (previewKey_ == view_.selectedDay) return;
  previewKey_ = view_.selectedDay;
  preview_ = foundation::AsyncValue<QList<CalendarOccurrence>>::loading();
  const bool outer = !rendering_;
  rendering_ = true;
  previewWatch_ = scope_.container().listen(
      upcomingPreviewProvider(calendarDayStart(previewKey_)),
      [this](const auto&, const foundation::AsyncValue<QList<CalendarOccurrence>>& next) {
        preview_ = next;
        if (rendering_ || !showPreview()) render();
      },
      true);
  if (outer) rendering_ = false;
}

void CalendarModuleScreen::watchUpcoming() {
  if (view_.segment != CalendarViewSegment::list) {
    // Nothing watches the list while the month shows: it starts again from today when the list comes back.
    upcomingWatch_.cancel();
    upcomingKey_ = QDate();
    return;
  }
  const QDate today = scope_.read(calendarViewControllerProvider.notifier())->today();
  if (upcomingKey_ == today) return;
  upcomingKey_ = today;
  upcoming_ = foundation::AsyncValue<UpcomingOccurrences>::loading();
  const bool outer = !rendering_;
  rendering_ = true;
  upcomingWatch_ = scope_.container().listen(
      upcomingOccurrencesControllerProvider(calendarDayStart(upcomingKey_)),
      [this](const auto&, const foundation::AsyncValue<UpcomingOccurrences>& next) {
        upcoming_ = next;
        render();
      },
      true);
  if (outer) rendering_ = false;
}

QCoro::Task<> CalendarModuleScreen::refresh(foundation::ProviderContainer* container) {
  container->invalidate(monthOccurrencesProvider);
  container->invalidate(upcomingOccurrencesControllerProvider);
  // An event page open beside the list (or over it) shows what the list now shows.
  container->invalidate(calendarEventProvider);
  co_await container->read(calendarsControllerProvider.notifier())->refresh();
}

bool CalendarModuleScreen::canCreate() const {
  const QList<Calendar>* list = calendars_.valueOrNull();
  return list && anyCalendarWritable(*list, permissions_);
}

QString CalendarModuleScreen::localeName() const { return textsLocaleName(this); }

void CalendarModuleScreen::swipeEnded(double velocity) {
  const int delta = calendarSwipeMonthDelta(velocity);
  if (delta != 0) scope_.read(calendarViewControllerProvider.notifier())->shiftMonth(delta);
}

void CalendarModuleScreen::openOccurrence(const CalendarOccurrence& occurrence) {
  if (onSelect_) {
    onSelect_(occurrence);
    return;
  }
  // The occurrence rides along so that the page can move into the pane when the window widens.
  std::optional<foundation::DateTime> slot = occurrence.recurrenceId;
  foundation::spawn(
      scope_.read(appRouterProvider)
          ->push(AppRoutes::calendarEventDetailPath(occurrence.eventId, slot), std::any(occurrence)),
      kModuleArea);
}

void CalendarModuleScreen::openCreate(QDate day) {
  EventFormArgs args;
  args.initialDay = calendarDayStart(day);
  foundation::spawn(adaptivePush(scope_.container(), this, u"/calendar/events/create"_s, std::any(args)),
                    kModuleArea);
}

void CalendarModuleScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void CalendarModuleScreen::renderTopBar() {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  const QList<Calendar>* list = calendars_.valueOrNull();
  const bool filterEnabled = list && !list->isEmpty();
  foundation::ProviderContainer* container = &scope_.container();
  QPointer<CalendarModuleScreen> self(this);
  std::function<void()> onFilter;
  if (filterEnabled) {
    onFilter = [self, container] {
      if (self) showCalendarFilterSheet(*container, self);
    };
  }
  auto* group = new GlassIconButtonGroup(
      {{.key = u"calendar-filter-button"_s,
        .icon = CalendarModuleGlyphs::filter,
        .label = s.calendarModuleFilterAction(),
        .onTap = onFilter},
       {.key = u"calendar-sync-button"_s,
        .icon = CalendarGlyphs::phone,
        .label = s.calendarModuleSyncAction(),
        .onTap = [self, container] {
          if (self) foundation::spawn(adaptivePush(*container, self, u"/calendar/sync"_s), kModuleArea);
        }}});
  topBar_->setLeading(group);
  if (canCreate()) {
    auto* create = new GlassIconButton(CalendarGlyphs::plus, s.calendarModuleNewEvent());
    create->setObjectName(u"calendar-create-button"_s);
    create->setOnTap([self] {
      if (self) self->openCreate(self->view_.selectedDay);
    });
    topBar_->setTrailing(create);
  } else {
    auto* empty = new QWidget;
    empty->setObjectName(u"calendar-create-slot-empty"_s);
    empty->setFixedSize(44, 44);
    topBar_->setTrailing(empty);
  }
  toggle_->setSelectedIndex(view_.segment == CalendarViewSegment::list ? 1 : 0);
}

void CalendarModuleScreen::render() {
  if (rendering_) return;
  rendering_ = true;
  const QList<CalendarOccurrence>* month = month_.valueOrNull();
  monthByDay_ = foldCalendarOccurrencesByDay(
      visibleCalendarOccurrences(month ? *month : QList<CalendarOccurrence>{}, enabled_));
  renderTopBar();
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  const QList<Calendar>* calendars = calendars_.valueOrNull();
  if (!calendars && calendars_.hasError()) {
    const CalendarFailure failure = describeCalendarFailure(calendars_.error());
    if (failure.moduleDisabled) {
      setBody(Body::error,
              buildCentred(u"calendar-module-error"_s, {.title = s.calendarModuleDisabledTitle(),
                                                        .body = s.calendarModuleDisabledBody(),
                                                        .icon = CalendarModuleGlyphs::moduleOff}));
    } else {
      setBody(Body::error,
              buildCentred(u"calendar-module-error"_s, {.title = s.calendarModuleLoadFailed(),
                                                        .body = errorBody(s, failure),
                                                        .action = retryAction(u"calendar-module-retry"_s),
                                                        .icon = errorIcon(failure)}));
    }
  } else if (!calendars) {
    setBody(Body::loading, spinnerPage(u"calendar-loading"_s));
  } else if (calendars->isEmpty()) {
    setBody(Body::noCalendars,
            buildCentred(u"calendar-no-calendars"_s, {.title = s.calendarModuleNoCalendarsTitle(),
                                                      .body = s.calendarModuleNoCalendarsBody(),
                                                      .icon = CalendarGlyphs::calendar}));
  } else if (view_.segment == CalendarViewSegment::list) {
    setBody(Body::list, buildList());
  } else {
    setBody(Body::month, buildMonth());
  }
  rendering_ = false;
}

void CalendarModuleScreen::setBody(Body body, QWidget* content) {
  body_ = body;
  if (content == content_) return;  // the upcoming list, shown again with its new content
  // The month view keeps its scroll position across rebuilds (a tapped day, a loaded preview).
  int scroll = -1;
  if (body_ == body && content_) {
    if (auto* area = content_->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
      scroll = area->verticalScrollBar()->value();
    else if (auto* own = qobject_cast<QScrollArea*>(content_.data()))
      scroll = own->verticalScrollBar()->value();
  }
  // A body built again under the keyboard (a tile picked and now tinted, a month arriving) keeps it on the
  // control of the same name; Tab walks the new body where the old one stood.
  RebuiltPart rebuilt({content_});
  content_ = content;
  content->setParent(bodyHost_);
  bodyLayout_->addWidget(content, 1);
  rebuilt.place(content);
  rebuilt.handBack(bodyHost_);
  rebuilt.drop();
  if (scroll >= 0) {
    if (auto* area = qobject_cast<QScrollArea*>(content)) {
      area->widget()->adjustSize();
      area->verticalScrollBar()->setValue(scroll);
    }
  }
}

MessageAction CalendarModuleScreen::retryAction(const QString& key) {
  foundation::ProviderContainer* container = &scope_.container();
  return MessageAction{.key = key,
                       .label = CalendarModuleStrings::of(this).calendarModuleRetry(),
                       .look = MessageAction::Look::text,
                       .onPressed = [container] { foundation::spawn(refresh(container), kModuleArea); }};
}

QWidget* CalendarModuleScreen::buildCentred(const QString& key, CentredMessageArgs args) {
  args.key = key + u"-text"_s;
  args.fillsArea = true;
  auto* page = new CentredMessage(std::move(args));
  page->setObjectName(key);
  return page;
}

QWidget* CalendarModuleScreen::buildAgendaCard(const QList<CalendarOccurrence>& occurrences,
                                               const QString& keyPrefix, QDate day, QSet<QString>* usedKeys,
                                               QWidget* parent) {
  QPointer<CalendarModuleScreen> self(this);
  return buildCalendarAgendaCard(occurrences, calendarsById_, localeName(),
                                 {.keyPrefix = keyPrefix,
                                  .highlightedId = onSelect_ ? selectedId_ : std::nullopt,
                                  .onTap =
                                      [self](const CalendarOccurrence& occurrence) {
                                        if (self) self->openOccurrence(occurrence);
                                      },
                                  .day = day,
                                  .usedKeys = usedKeys},
                                 parent);
}

QWidget* CalendarModuleScreen::buildMonth() {
  QScrollArea* area = makeTransparentScrollArea(nullptr);
  ScrollPage page = makeScrollColumn({.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 12});
  QWidget* column = page.column;

  auto* swipe = new QWidget(column);
  swipe->setObjectName(u"calendar-month-swipe"_s);
  auto* swipeLayout = new QVBoxLayout(swipe);
  swipeLayout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new MonthGridCalendar;
  grid->setObjectName(u"calendar-month-grid"_s);
  grid->setMonth(calendarDayStart(view_.visibleMonth));
  grid->setSelectedDay(calendarDayStart(view_.selectedDay));
  grid->setLocaleName(localeName());
  grid->setMaxMarkers(kCalendarMaxDotsPerDay);
  const CalendarOccurrencesByDay byDay = monthByDay_;
  const CalendarsById calendars = calendarsById_;
  // A reader hears how many events each day holds, which the dots show by calendar only.
  const CalendarModuleStrings strings = CalendarModuleStrings::of(this);
  grid->setMarkersForDay([byDay, calendars](QDate day) { return calendarDayDots(byDay, day, calendars); },
                         [byDay, strings](QDate day) {
                           const auto count = int(byDay.value(day).size());
                           return count > 0 ? strings.calendarModuleDayEvents(count) : QString();
                         });
  foundation::ProviderContainer* container = &scope_.container();
  grid->setOnDaySelected(
      [container](QDate day) { container->read(calendarViewControllerProvider.notifier())->selectDay(day); });
  grid->setOnPreviousMonth(
      [container] { container->read(calendarViewControllerProvider.notifier())->shiftMonth(-1); });
  grid->setOnNextMonth(
      [container] { container->read(calendarViewControllerProvider.notifier())->shiftMonth(1); });
  grid->setOnToday([container] { container->read(calendarViewControllerProvider.notifier())->goToday(); },
                   CalendarModuleStrings::of(this).calendarModuleToday());
  auto* card = new HalvorenFormCard({grid}, swipe);
  swipeLayout->addWidget(card);
  QPointer<CalendarModuleScreen> self(this);
  new CalendarMonthSwipe(grid, [self](double velocity) {
    if (self) self->swipeEnded(velocity);
  });
  grid_ = grid;
  swipeArea_ = swipe;
  page.layout->addWidget(swipe);

  auto* header = new EventFormSectionHeader(calendarDayHeaderText(view_.selectedDay, localeName()), column);
  header->setObjectName(u"calendar-day-header"_s);
  page.layout->addWidget(header);
  page.layout->addWidget(buildDayAgenda(column));
  auto* previewSlot = new QWidget(column);
  auto* slotLayout = new QVBoxLayout(previewSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  previewSlot_ = previewSlot;
  previewPart_ = month_.hasValue() ? buildPreview(previewSlot) : nullptr;
  if (previewPart_) slotLayout->addWidget(previewPart_);
  previewSlot->setVisible(previewPart_ != nullptr);
  page.layout->addWidget(previewSlot);
  page.layout->addStretch(1);
  setScrollPageWidget(area, page.page);
  return area;
}

QWidget* CalendarModuleScreen::buildDayAgenda(QWidget* parent) {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  if (!month_.hasValue() && !month_.hasError()) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    auto* spinner = new Spinner(box);
    spinner->setFixedSize(24, 24);
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
  }
  if (!month_.hasValue()) {
    auto* retry =
        new CalendarTextRow(errorBody(s, describeCalendarFailure(month_.error())), s.calendarModuleRetry());
    retry->setObjectName(u"calendar-agenda-error"_s);
    foundation::ProviderContainer* container = &scope_.container();
    retry->setOnTap([container] { foundation::spawn(refresh(container), kModuleArea); });
    return new HalvorenFormCard({retry}, parent);
  }
  const auto day = monthByDay_.constFind(view_.selectedDay);
  if (day == monthByDay_.cend() || day->isEmpty()) {
    const bool writable = canCreate();
    auto* row = new CalendarTextRow(s.calendarModuleNoEvents(),
                                    writable ? std::optional<QString>(s.calendarModuleAdd()) : std::nullopt);
    row->setObjectName(u"calendar-empty-day-add"_s);
    if (writable) {
      QPointer<CalendarModuleScreen> self(this);
      const QDate selected = view_.selectedDay;
      row->setOnTap([self, selected] {
        if (self) self->openCreate(selected);
      });
    }
    return new HalvorenFormCard({row}, parent);
  }
  return buildAgendaCard(*day, u"agenda-event-"_s, view_.selectedDay, nullptr, parent);
}

bool CalendarModuleScreen::showPreview() {
  if (body_ != Body::month || !previewSlot_ || !content_ || !content_->isAncestorOf(previewSlot_))
    return false;
  RebuiltPart rebuilt({previewPart_.data()});
  previewPart_ = month_.hasValue() ? buildPreview(previewSlot_) : nullptr;
  if (previewPart_) {
    previewSlot_->layout()->addWidget(previewPart_);
    previewSlot_->show();
    rebuilt.place(previewPart_);
    rebuilt.handBack(previewSlot_);
  }
  rebuilt.drop();
  if (!previewPart_) previewSlot_->hide();
  return true;
}

QWidget* CalendarModuleScreen::buildPreview(QWidget* parent) {
  const QList<CalendarOccurrence>* preview = preview_.valueOrNull();
  if (!preview) return nullptr;
  CalendarOccurrencesByDay byDay =
      foldCalendarOccurrencesByDay(visibleCalendarOccurrences(*preview, enabled_));
  // An occurrence that began on the selected day or before is in the preview for its later days only.
  byDay.erase(byDay.begin(), byDay.upperBound(view_.selectedDay));
  if (byDay.isEmpty()) return nullptr;
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  auto* section = new QWidget(parent);
  section->setObjectName(u"calendar-upcoming-preview"_s);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 12, 0, 0);
  column->setSpacing(8);
  auto* title = new KitLabel(
      s.calendarModuleUpcoming(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, section);
  column->addWidget(title);
  // Named apart from the selected day's tiles, and apart under each day, so that a rebuild gives the keyboard
  // back to the very tile that had it.
  QSet<QString> used;
  int shown = 0;
  for (auto it = byDay.cbegin(); it != byDay.cend() && shown < kPreviewDays; ++it, ++shown) {
    column->addWidget(new EventFormSectionHeader(calendarDayHeaderText(it.key(), localeName()), section));
    column->addWidget(buildAgendaCard(*it, u"preview-event-"_s, it.key(), &used, section));
  }
  if (byDay.size() > kPreviewDays) {
    auto* all = new KitTextButton(section);
    all->setObjectName(u"calendar-upcoming-preview-show-all"_s);
    all->setText(s.calendarModuleShowAll());
    all->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
    foundation::ProviderContainer* container = &scope_.container();
    all->setOnTap([container] {
      container->read(calendarViewControllerProvider.notifier())->setSegment(CalendarViewSegment::list);
    });
    column->addWidget(all, 0, Qt::AlignHCenter);
  }
  return section;
}

QWidget* CalendarModuleScreen::buildList() {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  grid_ = nullptr;
  const UpcomingOccurrences* value = upcoming_.valueOrNull();
  if (!value && !upcoming_.hasError()) return spinnerPage(u"calendar-list-loading"_s);
  if (!value) {
    const CalendarFailure failure = describeCalendarFailure(upcoming_.error());
    return buildCentred(u"calendar-list-error"_s, {.title = s.calendarModuleLoadFailed(),
                                                   .body = errorBody(s, failure),
                                                   .action = retryAction(u"calendar-list-retry"_s),
                                                   .icon = errorIcon(failure)});
  }
  QList<CalendarOccurrence> visible = visibleCalendarOccurrences(value->items, enabled_);
  if (!visible.isEmpty()) return showUpcoming(*value, std::move(visible));
  const QString through =
      SkeletonDateFormat(u"yMMMMd"_s, localeName()).format(upcomingKey_.addDays(value->scannedDays));
  QWidget* more = nullptr;
  if (value->hasMore) {
    foundation::ProviderContainer* container = &scope_.container();
    const foundation::DateTime key = calendarDayStart(upcomingKey_);
    more = calendarLoadMoreButton(
        *value,
        [container, key] {
          foundation::spawn(
              container->read(upcomingOccurrencesControllerProvider(key).notifier())->loadMore(),
              kModuleArea);
        },
        this);
    more->setMinimumWidth(240);
  }
  return buildCentred(u"calendar-upcoming-empty"_s, {.title = s.calendarModuleNoUpcoming(),
                                                     .body = s.calendarModuleNothingThrough(through),
                                                     .icon = CalendarGlyphs::calendar,
                                                     .control = more});
}

QWidget* CalendarModuleScreen::showUpcoming(const UpcomingOccurrences& value,
                                            QList<CalendarOccurrence> visible) {
  if (!upcomingList_ || content_ != upcomingList_) {
    foundation::ProviderContainer* container = &scope_.container();
    const foundation::DateTime key = calendarDayStart(upcomingKey_);
    QPointer<CalendarModuleScreen> self(this);
    upcomingList_ = new CalendarUpcomingList(
        {.open =
             [self](const CalendarOccurrence& occurrence) {
               if (self) self->openOccurrence(occurrence);
             },
         .loadMore =
             [container, key] {
               return container->read(upcomingOccurrencesControllerProvider(key).notifier())->loadMore();
             }},
        bodyHost_);
  }
  upcomingList_->setContent({.value = value,
                             .visible = std::move(visible),
                             .calendars = calendarsById_,
                             .today = upcomingKey_,
                             .localeName = localeName(),
                             .highlightedId = onSelect_ ? selectedId_ : std::nullopt});
  return upcomingList_;
}

}  // namespace halvoren
