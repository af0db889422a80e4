#include "app/features/events/presentation/session/session_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/events/application/events_providers.h"
#include "app/features/events/presentation/session/session_body.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSessionArea = u"[SessionScreen]"_s;

QCoro::Task<> sessionGoBack(foundation::ProviderContainer* container, QPointer<QWidget> context,
                            qint64 eventId) {
  if (!context) co_return;
  co_await BackNavigation::popOrGo(*container, context, u"/events/"_s + QString::number(eventId));
}

QCoro::Task<> sessionPush(foundation::ProviderContainer* container, QPointer<QWidget> context,
                          QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

}  // namespace

SessionScreen::SessionScreen(foundation::ProviderContainer& container, SessionScreenArgs args,
                             QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      schedule_(foundation::AsyncValue<EventSchedule>::loading()),
      mySchedule_(foundation::AsyncValue<EventMySchedule>::loading()) {
  setObjectName(u"session-screen"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(EventsSessionStrings::of(parent ? parent : this).eventsSessionTitle());
  QPointer<SessionScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar_);
  page_ = new RebuiltScrollPage({.maxWidth = 640, .margins = {16, 12, 16, 24}, .spacing = 0}, this);
  column->addWidget(page_, 1);
  scope_.watch(eventScheduleProvider(args_.eventId), [this](const foundation::AsyncValue<EventSchedule>& v) {
    if (v == schedule_ && !v.isLoading()) return;
    schedule_ = v;
    render();
  });
  scope_.watch(eventMyScheduleProvider(args_.eventId),
               [this](const foundation::AsyncValue<EventMySchedule>& v) {
                 if (v == mySchedule_) return;
                 mySchedule_ = v;
                 if (schedule_.hasValue()) render();
               });
}

void SessionScreen::render() {
  const EventsSessionStrings t = EventsSessionStrings::of(this);
  if (!schedule_.hasValue()) {
    if (schedule_.hasError() && !schedule_.isLoading()) {
      const ScrollPage page = page_->begin(false);
      page.layout->addSpacing(16);
      auto* note = new KitLabel(
          t.eventsSessionLoadFailed(), TextStyles::body,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
      note->setAlignment(Qt::AlignHCenter);
      note->setObjectName(u"session-note"_s);
      page.layout->addWidget(note);
      page_->end();
      return;
    }
    const ScrollPage page = page_->begin(true);
    auto* spinner = new Spinner(page.column);
    spinner->setFixedSize(28, 28);
    spinner->setObjectName(u"session-loading"_s);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
    page_->end();
    return;
  }
  const EventSchedule& schedule = *schedule_.value();
  const EventSession* session = schedule.sessionById(args_.sessionId);
  const ScrollPage page = page_->begin(false);
  if (!session) {
    page.layout->addSpacing(16);
    auto* note = new KitLabel(
        t.eventsSessionNotFound(), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    note->setAlignment(Qt::AlignHCenter);
    note->setObjectName(u"session-note"_s);
    page.layout->addWidget(note);
    page_->end();
    return;
  }
  std::optional<EventSessionRegistration> registration;
  if (const EventMySchedule* mine = mySchedule_.valueOrNull()) {
    if (const EventSessionRegistration* r = mine->registrationForSession(session->id)) registration = *r;
  }
  QPointer<SessionScreen> self(this);
  page.layout->addWidget(new SessionBody(scope_.container(),
                                         {.eventId = args_.eventId,
                                          .schedule = schedule,
                                          .session = *session,
                                          .registration = registration,
                                          .onOpenPart =
                                              [self](qint64 partId) {
                                                if (self) self->openPart(partId);
                                              }},
                                         page.column));
  page_->end();
}

void SessionScreen::back() {
  if (args_.onClose) {
    args_.onClose();
    return;
  }
  foundation::spawn(sessionGoBack(&scope_.container(), QPointer<QWidget>(this), args_.eventId), kSessionArea);
}

void SessionScreen::openPart(qint64 sessionId) {
  foundation::spawn(sessionPush(&scope_.container(), QPointer<QWidget>(this),
                                AppRoutes::eventSessionPath(args_.eventId, sessionId)),
                    kSessionArea);
}

void SessionScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void SessionScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  bar_->topBar()->setTitle(EventsSessionStrings::of(this).eventsSessionTitle());
  render();
}

}  // namespace halvoren
