#include "app/features/events/presentation/page/event_page_toolbar.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/glass/glass_icon_button_group.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_page_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kToolbarArea = u"[EventToolbar]"_s;
QCoro::Task<> pushBadgeInPane(foundation::ProviderContainer* container, QPointer<QWidget> context,
                              QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

}  // namespace

const foundation::ProviderFamily<bool, qint64> eventCheckInAllowedProvider =
    foundation::ProviderFamily<bool, qint64>::autoDispose(
        QStringLiteral("eventCheckInAllowedProvider"), [](foundation::Ref&, const qint64&) { return false; });

const foundation::Provider<bool> eventBadgeScreenAvailableProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("eventBadgeScreenAvailableProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<EventFeedSheetOpener> eventFeedSheetOpenerProvider =
    foundation::Provider<EventFeedSheetOpener>::keepAlive(
        QStringLiteral("eventFeedSheetOpenerProvider"),
        [](foundation::Ref&) { return EventFeedSheetOpener(); });

EventPageToolbar::EventPageToolbar(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent)
    : QWidget(parent), scope_(container, this), eventId_(eventId) {
  setObjectName(u"event-page-toolbar"_s);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  scope_.watch(eventCheckInAllowedProvider(eventId_), [this](bool allowed) {
    if (allowed == canScan_) return;
    canScan_ = allowed;
    rebuild();
  });
  scope_.watch(activeKeyEventControllerProvider,
               [this](const foundation::AsyncValue<std::optional<Event>>& v) {
                 const std::optional<Event>* event = v.valueOrNull();
                 const bool isKey = event && *event && (*event)->id == eventId_;
                 if (isKey == isKeyEvent_) return;
                 isKeyEvent_ = isKey;
                 rebuild();
               });
  rebuild();
}

void EventPageToolbar::rebuild() {
  // The old buttons go later (one may be the one whose tap led here); the keyboard on one stays on the new
  // button of the same name, or finds its home when that button is no longer offered.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = row_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const EventsPageStrings t = EventsPageStrings::of(this);
  QPointer<EventPageToolbar> self(this);
  if (canScan_) {
    auto* checkIn = new AuthTopBarIconButton(EventsGlyphs::checkIn, t.eventsPageCheckIn(), this);
    checkIn->setObjectName(u"event-page-check-in"_s);
    checkIn->setOnTap([self] {
      if (self) self->openCheckIn();
    });
    row_->addWidget(checkIn);
    row_->addSpacing(8);
  }
  std::function<void()> onFeed;
  if (scope_.read(eventFeedSheetOpenerProvider)) {
    onFeed = [self] {
      if (self) self->openFeed();
    };
  }
  std::function<void()> onBadge;
  if (scope_.read(eventBadgeScreenAvailableProvider)) {
    onBadge = [self] {
      if (self) self->openBadge();
    };
  }
  auto* group = new GlassIconButtonGroup({{.key = u"event-page-subscribe-calendar"_s,
                                           .icon = EventsGlyphs::calendarPlus,
                                           .label = t.eventsPageAddToCalendar(),
                                           .onTap = std::move(onFeed)},
                                          {.key = u"event-page-my-badge"_s,
                                           .icon = EventsGlyphs::qrCode,
                                           .label = t.eventsPageMyBadge(),
                                           .onTap = std::move(onBadge)}},
                                         this);
  row_->addWidget(group);
  if (isKeyEvent_) {
    row_->addSpacing(8);
    auto* home = new AuthTopBarIconButton(EventsGlyphs::house, t.eventsPageGoHome(), this);
    home->setObjectName(u"event-page-go-home"_s);
    home->setOnTap([self] {
      if (self) self->goHome();
    });
    row_->addWidget(home);
  }
  for (int i = 0; i < row_->count(); ++i)
    if (QWidget* button = row_->itemAt(i)->widget()) rebuilt.place(button);
  rebuilt.handBack(this);
  rebuilt.drop();
}

void EventPageToolbar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void EventPageToolbar::openCheckIn() {
  // The desk needs the whole window, also from inside a pane.
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router) foundation::spawn(router->push(AppRoutes::eventCheckInPath(eventId_)), kToolbarArea);
}

void EventPageToolbar::openFeed() {
  if (EventFeedSheetOpener open = scope_.read(eventFeedSheetOpenerProvider))
    open(this, scope_.container(), eventId_);
}

void EventPageToolbar::openBadge() {
  foundation::spawn(
      pushBadgeInPane(&scope_.container(), QPointer<QWidget>(this), AppRoutes::eventBadgePath(eventId_)),
      kToolbarArea);
}

void EventPageToolbar::goHome() {
  scope_.read(keyEventWentHomeProvider.notifier())->markWentHome(eventId_);
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router) router->go(u"/home"_s);
}

}  // namespace halvoren
