#include "app/features/events/presentation/page/event_page_screen.h"

#include "app/core/auth/media_urls.h"
#include "app/core/config/map_links.h"
#include "app/core/config/maps_config.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/core/utils/external_links.h"
#include "app/features/events/application/events_providers.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/schedule/schedule_entries.h"
#include "app/features/events/presentation/day_view/schedule_day_view.h"
#include "app/features/events/presentation/day_view/schedule_page_bars.h"
#include "app/features/events/presentation/page/day_swipe_area.h"
#include "app/features/events/presentation/page/event_day_tabs.h"
#include "app/features/events/presentation/page/event_header.h"
#include "app/features/events/presentation/page/event_page_days.h"
#include "app/features/events/presentation/page/event_page_toolbar.h"
#include "app/features/events/presentation/session/event_location_details.h"
#include "app/features/events/presentation/widgets/event_media_picture.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_page_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPageArea = u"[EventPage]"_s;
constexpr int kPageSide = 16;

// "Seminar sign-up is open": a quiet note under the header, not tappable.
class RegistrationOpenBanner : public QWidget {
 public:
  explicit RegistrationOpenBanner(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* icon = new QWidget(this);
    icon->setFixedSize(20, 20);
    icon_ = icon;
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* text = new KitLabel(
        EventsPageStrings::of(parent).eventsPageRegistrationOpen(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    text->setMaxLines(2);
    text->setObjectName(u"event-registration-open-banner"_s);
    row->addWidget(text, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), 16), kitColors(this).fillQuaternary);
    paintIcon(p, QRectF(icon_->geometry()), EventsGlyphs::megaphone, 20, colors(this).accent);
  }

 private:
  QWidget* icon_;
};

QCoro::Task<> pushPageLocation(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

QCoro::Task<> goBack(foundation::ProviderContainer* container, QPointer<QWidget> context) {
  if (!context) co_return;
  markKeyEventLeftByBack(*container);
  co_await BackNavigation::popOrGo(*container, context, u"/home"_s);
}

qint64 dayKey(const foundation::DateTime& day) { return day.microsecondsSinceEpoch(); }

}  // namespace

EventPageScreen::EventPageScreen(foundation::ProviderContainer& container, EventPageScreenArgs args,
                                 QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      schedule_(foundation::AsyncValue<EventSchedule>::loading()),
      mySchedule_(foundation::AsyncValue<EventMySchedule>::loading()) {
  if (objectName().isEmpty()) setObjectName(u"event-page"_s);
  setFocusPolicy(Qt::StrongFocus);
  const EventsPageStrings t = EventsPageStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(t.eventsPageTitle());
  QPointer<EventPageScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  toolbar_ = new EventPageToolbar(container, args_.eventId);
  bar_->topBar()->setTrailing(toolbar_);
  column->addWidget(bar_);

  auto* pagesHost = new QWidget(this);
  pages_ = new QStackedLayout(pagesHost);
  centred_ = new RebuiltScrollPage(
      {.maxWidth = 520, .margins = {kPageSide, 28, kPageSide, 24}, .spacing = 12}, pagesHost);
  pages_->addWidget(centred_);

  buildBody(pagesHost);
  column->addWidget(pagesHost, 1);

  scope_.watch(eventScheduleProvider(args_.eventId),
               [this](const foundation::AsyncValue<EventSchedule>& value) {
                 schedule_ = value;
                 dataDirty_ = true;
                 scheduleRender();
               });
  scope_.watch(eventMyScheduleProvider(args_.eventId),
               [this](const foundation::AsyncValue<EventMySchedule>& value) {
                 mySchedule_ = value;
                 dataDirty_ = true;
                 scheduleRender();
               });
  scope_.watch(scheduleClockProvider, [this](const foundation::DateTime& now) {
    now_ = now;
    scheduleRender();
  });
  render();
}

// The schedule's page: the header, the day tabs, the bars above the day, and the day that swipes to the next.
void EventPageScreen::buildBody(QWidget* pagesHost) {
  QPointer<EventPageScreen> self(this);
  bodyArea_ = makeTransparentScrollArea(pagesHost);
  bodyArea_->setObjectName(u"event-page-body"_s);
  const ScrollPage body = makeScrollColumn({.maxWidth = 760, .margins = {0, 0, 0, 24}, .spacing = 0});
  bodyLayout_ = body.layout;
  headerBox_ = new QWidget(body.column);
  auto* headerLayout = new QVBoxLayout(headerBox_);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(0);
  bodyLayout_->addWidget(headerBox_);
  tabs_ = new EventDayTabs(body.column);
  tabs_->setOnSelect([self](const QDate& day) {
    if (self) self->selectDay(foundation::DateTime::local(day.year(), day.month(), day.day()));
  });
  tabs_->setOnReselect([self](const QDate& day) {
    if (self) self->reselectDay(foundation::DateTime::local(day.year(), day.month(), day.day()));
  });
  bodyLayout_->addWidget(tabs_);
  bodyLayout_->addSpacing(12);
  QWidget* bars = buildBars(body.column);
  bodyLayout_->addWidget(bars);
  bodyLayout_->addSpacing(12);
  swipe_ = new DaySwipeArea(body.column);
  swipe_->layout()->setContentsMargins(kPageSide, 0, kPageSide, 0);
  swipe_->setOnStep([self](int step) {
    if (self) self->stepDay(step);
  });
  bodyLayout_->addWidget(swipe_);
  bodyLayout_->addStretch(1);
  setScrollPageWidget(bodyArea_, body.page);
  pages_->addWidget(bodyArea_);
}

// Above the day: the failed read of the member's own schedule, the stub of an event without a schedule, and the
// day's summary that jumps to its entries.
QWidget* EventPageScreen::buildBars(QWidget* parent) {
  QPointer<EventPageScreen> self(this);
  auto* bars = new QWidget(parent);
  auto* barsLayout = new QVBoxLayout(bars);
  barsLayout->setContentsMargins(kPageSide, 0, kPageSide, 0);
  barsLayout->setSpacing(12);
  failedBar_ = new ScheduleMyScheduleFailedBar(
      [self] {
        if (self) self->scope_.container().invalidate(eventMyScheduleProvider(self->args_.eventId));
      },
      bars);
  barsLayout->addWidget(failedBar_);
  stub_ = new ScheduleNoScheduleStub(bars);
  barsLayout->addWidget(stub_);
  summaryBar_ = new ScheduleDaySummaryBar(DaySummary{}, bars);
  summaryBar_->setOnJump([self](int entryIndex) {
    if (!self) return;
    const std::optional<ScheduleDay> day = self->shownDay();
    if (ScheduleDayView* view = day ? self->dayView(day->date) : nullptr) view->scrollToEntry(entryIndex);
  });
  barsLayout->addWidget(summaryBar_);
  return bars;
}

EventPageScreen::~EventPageScreen() = default;

void EventPageScreen::scheduleRender() {
  // Values arrive from inside taps and awaits; the page is laid out again after them.
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<EventPageScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

std::optional<ScheduleDay> EventPageScreen::shownDay() const {
  const EventSchedule* schedule = schedule_.valueOrNull();
  if (!schedule) return std::nullopt;
  return shownScheduleDay(scheduleDays(*schedule), chosenDay_, now_);
}

ScheduleDayView* EventPageScreen::dayView(const foundation::DateTime& day) const {
  return dayViews_.value(dayKey(day), nullptr);
}

void EventPageScreen::render() {
  const EventSchedule* schedule = schedule_.valueOrNull();
  // Read as the event it shows, not as the bar's "Event"; while the programme loads, what says the screen's
  // title waits for it.
  const QString title = schedule ? schedule->event.title : QString();
  if (accessibleName() != title) setAccessibleName(title);
  setScreenTitlePending(this, !schedule && !(schedule_.hasError() && !schedule_.isLoading()));
  if (!schedule) {
    if (schedule_.hasError() && !schedule_.isLoading()) {
      showError(schedule_.error());
    } else {
      const ScrollPage page = centred_->begin(/*centred=*/true);
      auto* spinner = new Spinner(page.column);
      spinner->setObjectName(u"event-page-loading"_s);
      page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
      centred_->end();
      pages_->setCurrentWidget(centred_);
    }
    return;
  }
  if (args_.sessionId && !sessionDayApplied_) {
    // A link to a session opens on its day, once; the member's own choice wins afterwards.
    sessionDayApplied_ = true;
    if (const EventSession* session = schedule->sessionById(*args_.sessionId); session && !chosenDay_)
      chosenDay_ = dateOnly(session->startsAt);
  }
  if (!headerOf_ || !(headerOf_->event == schedule->event) ||
      hasOpenRegistration(*headerOf_) != hasOpenRegistration(*schedule))
    renderHeader(*schedule);
  const bool changed = dataDirty_;
  dataDirty_ = false;
  renderDay(*schedule, scheduleDays(*schedule), changed);
  pages_->setCurrentWidget(bodyArea_);
}

void EventPageScreen::renderHeader(const EventSchedule& schedule) {
  headerOf_ = schedule;
  auto* layout = static_cast<QVBoxLayout*>(headerBox_->layout());
  // The keyboard on the old header (the venue's map link) stays on the new header's link.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const Event& event = schedule.event;
  if (isEventMediaKey(event.bannerKey)) {
    auto* banner = new EventMediaPicture(event.bannerKey, EventMediaPicture::Shape::banner, headerBox_);
    banner->setObjectName(u"event-page-banner"_s);
    auto* wrap = new QWidget(headerBox_);
    auto* wrapLayout = new QVBoxLayout(wrap);
    wrapLayout->setContentsMargins(kPageSide, 0, kPageSide, 0);
    wrapLayout->addWidget(banner);
    layout->addWidget(wrap);
  }
  layout->addSpacing(12);
  auto* inner = new QWidget(headerBox_);
  auto* innerLayout = new QVBoxLayout(inner);
  innerLayout->setContentsMargins(kPageSide, 0, kPageSide, 0);
  innerLayout->setSpacing(12);
  QPointer<EventPageScreen> self(this);
  innerLayout->addWidget(new EventHeader(
      event,
      [self](const QString& venue) {
        if (self) self->openMap(venue);
      },
      inner));
  if (hasOpenRegistration(schedule)) innerLayout->addWidget(new RegistrationOpenBanner(inner));
  layout->addWidget(inner);
  layout->addSpacing(16);
  // Made after the page, the header's controls (the venue's map link) would come after the day.
  for (QWidget* part : headerBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (layout->indexOf(part) >= 0) rebuilt.place(part);
  rebuilt.handBack(headerBox_);
  rebuilt.drop();
}

void EventPageScreen::renderDay(const EventSchedule& schedule, const QList<ScheduleDay>& days,
                                bool dataChanged) {
  const std::optional<ScheduleDay> shown = shownScheduleDay(days, chosenDay_, now_);
  const foundation::DateTime today = dateOnly(now_);
  const EventMySchedule* mine = mySchedule_.valueOrNull();
  const bool mineKnown = mine != nullptr;
  const bool mineFailed = !mineKnown && mySchedule_.hasError() && !mySchedule_.isLoading();

  QList<QDate> dates;
  for (const ScheduleDay& day : days) dates.append(day.localDate());
  tabs_->setVisible(days.size() >= 2);
  if (days.size() >= 2)
    tabs_->setDays(dates, shown ? std::optional<QDate>(shown->localDate()) : std::nullopt, today.date());
  failedBar_->setVisible(mineFailed);
  stub_->setVisible(!shown);
  swipe_->setVisible(shown.has_value());
  if (!shown) {
    summaryBar_->hide();
    return;
  }
  const QList<ScheduleEntry> entries = scheduleDayEntries(schedule, shown->date);
  const QSet<qint64> conflicts = conflictingRegistrationIds(mine);
  if (mineKnown) {
    const DaySummary summary = daySummary(entries, mine, now_);
    summaryBar_->setSummary(summary);
    summaryBar_->setVisible(summary.choiceCount >= 1);
  } else {
    summaryBar_->hide();
  }
  ScheduleDayView* view = dayViewFor(*shown);
  const bool isToday = shown->date == today;
  QWidget* before = swipe_->content();
  const bool viewChanged = before != view;
  // A new day slides in from the side it lies on; the first day shown just appears.
  int direction = 0;
  if (viewChanged && before)
    for (auto it = dayViews_.cbegin(); it != dayViews_.cend(); ++it)
      if (it.value() == before) direction = it.key() < dayKey(shown->date) ? 1 : -1;
  swipe_->setContent(view, direction);
  const ScheduleDayView::Input& current = view->input();
  ScheduleDayView::Input input{.day = *shown,
                               .entries = entries,
                               .schedule = schedule,
                               .mySchedule = mine ? std::optional<EventMySchedule>(*mine) : std::nullopt,
                               .myScheduleLoaded = mineKnown,
                               .now = now_,
                               .isToday = isToday,
                               .expandedSlots = expandedSlots_,
                               .conflictIds = conflicts};
  const bool onlyTime = !dataChanged && !viewChanged && current.day == input.day &&
                        current.expandedSlots == input.expandedSlots && current.entries == input.entries &&
                        current.myScheduleLoaded == input.myScheduleLoaded;
  if (onlyTime)
    view->setNow(now_, isToday);
  else
    view->setInput(std::move(input));
}

ScheduleDayView* EventPageScreen::dayViewFor(const ScheduleDay& day) {
  // One view per day for the page's life, so each day keeps its own view state.
  if (ScheduleDayView* existing = dayViews_.value(dayKey(day.date), nullptr)) return existing;
  auto* view = new ScheduleDayView(scope_.container(), args_.eventId, swipe_);
  view->setObjectName(u"event-schedule-day-"_s + day.localDate().toString(Qt::ISODate));
  QPointer<EventPageScreen> self(this);
  view->setOnOpenSession([self](const EventSession& session) {
    if (self) self->openSession(session.id);
  });
  view->setOnToggleExpanded([self](qint64 slotId) {
    if (self) self->toggleExpanded(slotId);
  });
  foundation::ProviderContainer* container = &scope_.container();
  view->setOnOpenLocation([self, container](const EventLocation& hall) {
    if (self) foundation::spawn(showEventLocationSheet(self, container, hall), kPageArea);
  });
  view->hide();
  dayViews_.insert(dayKey(day.date), view);
  return view;
}

void EventPageScreen::showError(const std::exception_ptr& error) {
  const EventsPageStrings t = EventsPageStrings::of(this);
  QString text = t.eventsPageLoadFailed();
  try {
    if (error) std::rethrow_exception(error);
  } catch (const EventsException& e) {
    if (e.reason() == EventsErrorReason::notFound) text = t.eventsPageNotFound();
  } catch (...) {
  }
  const ScrollPage page = centred_->begin(/*centred=*/true);
  auto* message = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
  message->setObjectName(u"event-page-error"_s);
  message->setMaxLines(4);
  message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  page.layout->addWidget(message);
  auto* retry = new KitTextButton(page.column);
  retry->setText(t.eventsPageRetry());
  retry->setObjectName(u"event-page-error-retry"_s);
  foundation::ProviderContainer* c = &scope_.container();
  const qint64 id = args_.eventId;
  retry->setOnTap([c, id] { c->invalidate(eventScheduleProvider(id)); });
  page.layout->addWidget(retry, 0, Qt::AlignHCenter);
  centred_->end();
  pages_->setCurrentWidget(centred_);
}

void EventPageScreen::selectDay(const foundation::DateTime& day) {
  chosenDay_ = day;
  expandedSlots_.clear();
  render();
}

void EventPageScreen::reselectDay(const foundation::DateTime& day) {
  // Only today's tab has a "now" to go back to.
  if (!(day == dateOnly(now_))) return;
  if (ScheduleDayView* view = dayView(day)) view->scrollToNowLine();
}

void EventPageScreen::toggleExpanded(qint64 slotId) {
  if (!expandedSlots_.remove(slotId)) expandedSlots_.insert(slotId);
  render();
}

void EventPageScreen::stepDay(int step) {
  const EventSchedule* schedule = schedule_.valueOrNull();
  const std::optional<ScheduleDay> shown = shownDay();
  if (!schedule || !shown) return;
  if (const std::optional<ScheduleDay> next = steppedScheduleDay(scheduleDays(*schedule), shown->date, step))
    selectDay(next->date);
}

void EventPageScreen::openSession(qint64 sessionId) {
  foundation::spawn(pushPageLocation(&scope_.container(), QPointer<QWidget>(this),
                                     AppRoutes::eventSessionPath(args_.eventId, sessionId)),
                    kPageArea);
}

void EventPageScreen::openMap(const QString& venue) {
  foundation::ProviderContainer& c = scope_.container();
  bool opened = false;
  try {
    const QUrl url = yandexSearchUrl(c.read(yandexMapsOriginProvider), venue);
    opened = c.read(deepLinkExternalLinksProvider)->openServerLink(url);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened)
    showAppToast(this, EventsPageStrings::of(this).eventsPageMapFailed(), {.kind = FeedbackKind::error});
}

void EventPageScreen::back() {
  if (args_.onClose) {
    args_.onClose();
    return;
  }
  foundation::spawn(goBack(&scope_.container(), QPointer<QWidget>(this)), kPageArea);
}

void EventPageScreen::paintEvent(QPaintEvent*) {
  // Pushed over the window, the page brings its own background.
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void EventPageScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  // A page built before it joined the window (a route's) speaks the window's language once it does.
  bar_->topBar()->setTitle(EventsPageStrings::of(this).eventsPageTitle());
  headerOf_.reset();
  dataDirty_ = true;
  scheduleRender();
}

void EventPageScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    scope_.container().invalidate(eventScheduleProvider(args_.eventId));
    scope_.container().invalidate(eventMyScheduleProvider(args_.eventId));
    return;
  }
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    stepDay(event->key() == Qt::Key_Left ? -1 : 1);
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
