#include "app/features/events/presentation/module/events_module_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/events/application/events_providers.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/presentation/widgets/event_row.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_module_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/reload_provider.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kModuleArea = u"[EventsModule]"_s;

}  // namespace

EventsModuleScreen::EventsModuleScreen(foundation::ProviderContainer& container, EventsModuleScreenArgs args,
                                       QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      events_(foundation::AsyncValue<QList<Event>>::loading()) {
  setObjectName(u"events-module"_s);
  setFocusPolicy(Qt::StrongFocus);
  const EventsModuleStrings t = EventsModuleStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenTopBar(t.eventsModuleTitle(), this);
  bar_->setObjectName(u"events-top-bar"_s);
  column->addWidget(bar_);

  auto* pagesHost = new QWidget(this);
  pages_ = new QStackedLayout(pagesHost);
  centred_ = new RebuiltScrollPage({.maxWidth = 520, .margins = {16, 28, 16, 16}, .spacing = 8}, pagesHost);
  pages_->addWidget(centred_);
  list_ = new VirtualListView(pagesHost);
  list_->setObjectName(u"events-list"_s);
  list_->setPadding(QMarginsF(16, 8, 16, 24));
  rows_ = new FormCardRows(this);
  rows_->setPictures(kEventRowLogoThumb, eventLogoRowThumb);
  list_->setModel(rows_);
  focus_ = new ListKeyFocus(list_, {.changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                    .activate = [this](const QString& key) { activate(key); }});
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key) { activate(key); });
  pages_->addWidget(list_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(pagesHost);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  // The list again, complete once its new value is in; a failed reload is the list's own error state.
  pull->setOnRefresh([c] { return foundation::reloadProvider(c, publishedEventsProvider); });
  column->addWidget(pull, 1);

  scope_.watch(publishedEventsProvider, [this](const foundation::AsyncValue<QList<Event>>& value) {
    events_ = value;
    scheduleRender();
  });
  scope_.watch(scheduleClockProvider, [this](const foundation::DateTime& now) {
    now_ = now;
    scheduleRender();
  });
  render();
}

EventsModuleScreen::~EventsModuleScreen() = default;

void EventsModuleScreen::setSelection(std::function<void(const Event&)> onEventSelected,
                                      std::optional<qint64> selectedEventId) {
  args_.onEventSelected = std::move(onEventSelected);
  args_.selectedEventId = selectedEventId;
  scheduleRender();
}

void EventsModuleScreen::setAutoOpen(bool autoOpenSingle, std::function<void()> onAutoOpened) {
  args_.autoOpenSingle = autoOpenSingle;
  args_.onAutoOpened = std::move(onAutoOpened);
}

void EventsModuleScreen::setActive(bool active) {
  active_ = active;
  if (active_) scheduleRender();
}

EventsModuleTab EventsModuleScreen::tab() const {
  const QList<Event>* all = events_.hasError() ? nullptr : events_.valueOrNull();
  if (!all) return resolveEventsModuleTab(chosenTab_, nullptr, args_.selectedEventId);
  const EventPartition parts = partitionEvents(*all, now_);
  return resolveEventsModuleTab(chosenTab_, &parts, args_.selectedEventId);
}

void EventsModuleScreen::scheduleRender() {
  // Values arrive from inside taps and awaits; the body is rebuilt after them.
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<EventsModuleScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void EventsModuleScreen::render() {
  const EventsModuleStrings t = EventsModuleStrings::of(this);
  const QList<Event>* all = events_.valueOrNull();
  const bool failed = events_.hasError() && !events_.isLoading();
  std::optional<EventPartition> parts;
  if (all && !failed) parts = partitionEvents(*all, now_);
  const EventsModuleTab tab =
      resolveEventsModuleTab(chosenTab_, parts ? &*parts : nullptr, args_.selectedEventId);

  // The Upcoming / Past bar only once there is something on Past.
  const bool showBar = parts && !parts->past.isEmpty();
  if (showBar && !segments_) {
    segments_ =
        new HalvorenSegmentedBar({{.label = t.eventsModuleUpcoming(), .key = u"events-segment-upcoming"_s},
                                  {.label = t.eventsModulePast(), .key = u"events-segment-past"_s}},
                                 static_cast<int>(tab), [this](int index) { chooseTab(index); });
    segments_->setObjectName(u"events-segment-bar"_s);
    segments_->setScrollKey(u"segmented-bar-scroll"_s);
    bar_->setBottom(segments_);
  } else if (!showBar && segments_) {
    segments_->hide();
    bar_->setBottom(nullptr);
    segments_ = nullptr;
  }
  if (segments_) segments_->setSelectedIndex(static_cast<int>(tab));

  if (!parts) {
    if (failed)
      showCentred(u"events-list-error"_s, false, QString(), t.eventsModuleLoadFailed(), /*retry=*/true);
    else
      showCentred(u"events-list-loading"_s, true);
    return;
  }
  const QList<Event>& shown = tab == EventsModuleTab::past ? parts->past : parts->upcoming;
  if (shown.isEmpty()) {
    if (parts->isEmpty())
      showCentred(u"events-empty-title"_s, false, t.eventsModuleEmptyTitle(), t.eventsModuleEmptyText());
    else
      showCentred(u"events-upcoming-empty-title"_s, false, t.eventsModuleNoUpcomingTitle(),
                  t.eventsModuleNoUpcomingText());
  } else {
    // A reader hears which list it is in (and, with the bar, which half of it), not only "list".
    list_->setAccessibleName(
        !segments_ ? t.eventsModuleTitle()
                   : t.eventsModuleTitle() + u", "_s +
                         (tab == EventsModuleTab::past ? t.eventsModulePast() : t.eventsModuleUpcoming()));
    showList(shown, tab);
  }
  maybeAutoOpen(*all);
}

void EventsModuleScreen::showCentred(const QString& key, bool spinner, const QString& title,
                                     const QString& text, bool retry) {
  keepScroll();
  shownTab_.reset();
  shownEvents_.clear();
  const ScrollPage page = centred_->begin(/*centred=*/true);
  if (spinner) {
    auto* box = new Spinner(page.column);
    box->setObjectName(key);
    page.layout->addWidget(box, 0, Qt::AlignHCenter);
  } else if (!title.isEmpty()) {
    page.layout->addWidget(new CentredMessage({.key = key,
                                               .title = title,
                                               .body = text,
                                               .icon = EventsGlyphs::ticket,
                                               .bodyStyle = TextStyles::callout},
                                              page.column));
  } else {
    std::optional<MessageAction> action;
    if (retry) {
      foundation::ProviderContainer* c = &scope_.container();
      action = MessageAction{.key = key + u"-retry"_s,
                             .label = EventsModuleStrings::of(this).eventsModuleRetry(),
                             .look = MessageAction::Look::text,
                             .onPressed = [c] { c->invalidate(publishedEventsProvider); }};
    }
    page.layout->addWidget(new CentredMessage(
        {.key = key, .body = text, .action = std::move(action), .bodyStyle = TextStyles::callout},
        page.column));
  }
  centred_->end();
  pages_->setCurrentWidget(centred_);
}

void EventsModuleScreen::showList(const QList<Event>& events, EventsModuleTab tab) {
  const bool sameTab = shownTab_ == tab && pages_->currentWidget() == list_;
  // Each tab keeps where it was scrolled to.
  if (!sameTab) keepScroll();
  const std::optional<qint64> selected = args_.onEventSelected ? args_.selectedEventId : std::nullopt;
  const QString localeName = textsLocaleName(this);
  QList<FormCardRows::Row> rows;
  rows.reserve(events.size());
  for (const Event& event : events)
    rows.append(eventCardRow(event, localeName, selected && event.id == *selected));
  shownTab_ = tab;
  shownEvents_ = events;
  // Rows that kept their look are left as they are, so a selection or a clock tick repaints only what moved.
  rows_->setRows(std::move(rows));
  focus_->dropIfGone();
  pages_->setCurrentWidget(list_);
  if (!sameTab) list_->jumpToOffset(scrollOfTab_.value(static_cast<int>(tab), 0));
}

void EventsModuleScreen::keepScroll() {
  if (shownTab_ && pages_->currentWidget() == list_)
    scrollOfTab_.insert(static_cast<int>(*shownTab_), list_->scrollOffset());
}

void EventsModuleScreen::activate(const QString& key) {
  focus_->setKey(key);
  for (const Event& event : shownEvents_)
    if (eventRowKey(event.id) == key) return open(event);
}

void EventsModuleScreen::chooseTab(int index) {
  chosenTab_ = index == 1 ? EventsModuleTab::past : EventsModuleTab::upcoming;
  render();
}

void EventsModuleScreen::maybeAutoOpen(const QList<Event>& all) {
  // A list the user does not see (the other layout's, or a slot that is not current) leaves it to the one
  // they do.
  if (autoOpened_ || !args_.autoOpenSingle || !active_ || all.size() != 1) return;
  autoOpened_ = true;
  const Event single = all.first();
  // After the current frame, and only while the list is still the screen the user looks at.
  QPointer<EventsModuleScreen> self(this);
  QTimer::singleShot(0, this, [self, single] {
    if (!self || !self->active_) return;
    if (self->args_.onAutoOpened) self->args_.onAutoOpened();
    self->open(single);
  });
}

void EventsModuleScreen::open(const Event& event) {
  if (args_.onEventSelected) {
    args_.onEventSelected(event);
    return;
  }
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  // The event rides along so that the page can move into the pane when the window widens.
  if (router)
    foundation::spawn(router->push(AppRoutes::eventPagePath(event.id), std::any(event)), kModuleArea);
}

void EventsModuleScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // A list built before it joined the window speaks the window's language once it does.
    auto* bar = new HalvorenTopBar(EventsModuleStrings::of(this).eventsModuleTitle(), this);
    bar->setObjectName(u"events-top-bar"_s);
    delete layout()->replaceWidget(bar_, bar);
    // Made after the list, the bar and the Upcoming / Past switch it takes would come after the list.
    takeTabChainPlace(bar);
    bar_->hide();
    bar_->deleteLater();
    bar_ = bar;
    segments_ = nullptr;
    shownTab_.reset();
    scheduleRender();
  }
}

}  // namespace halvoren
