#include "app/features/events/presentation/public_page/public_event_screen.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/events/presentation/public_page/public_event_header.h"
#include "app/features/events/presentation/public_page/public_event_registration_block.h"
#include "app/features/events/presentation/public_page/public_event_schedule.h"
#include "app/features/events/presentation/public_page/public_event_speakers.h"
#include "app/l10n/events_public_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> publicEventGoBack(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                QString slug) {
  if (!context) co_return;
  co_await BackNavigation::popOrGo(*container, context, u"/c/"_s + slug);
}

}  // namespace

PublicEventScreen::PublicEventScreen(foundation::ProviderContainer& container, QString slug,
                                     QString eventSlug, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      slug_(std::move(slug)),
      eventSlug_(std::move(eventSlug)),
      event_(foundation::AsyncValue<events::PublicEvent>::loading()) {
  setObjectName(u"public-event-screen"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  QPointer<PublicEventScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar_);
  page_ = new RebuiltScrollPage({.maxWidth = 480, .margins = {16, 8, 16, 24}, .spacing = 16}, this);
  column->addWidget(page_, 1);
  scope_.watch(publicEventProvider(PublicEventKey{slug_, eventSlug_}),
               [this](const foundation::AsyncValue<events::PublicEvent>& v) {
                 event_ = v;
                 render();
               });
}

void PublicEventScreen::render() {
  const EventsPublicStrings t = EventsPublicStrings::of(this);
  if (const events::PublicEvent* event = event_.valueOrNull()) {
    const ScrollPage page = page_->begin(false);
    const AppEnvironment environment = scope_.container().read(appEnvironmentProvider);
    const PublicEventMediaProxy proxy(environment.apiBaseUrl());
    const PublicEventTimeFormat format(event->timezone, textsLocaleName(this));
    page.layout->addWidget(new PublicEventHeader(*event, proxy, format, page.column));
    page.layout->addWidget(new PublicEventRegistrationBlock(scope_.container(), slug_, event->registration,
                                                            format, page.column));
    page.layout->addWidget(new PublicEventSpeakers(event->speakers, proxy, page.column));
    page.layout->addWidget(new PublicEventSchedule(event->sessions, event->speakers, format, page.column));
    page_->end();
    return;
  }
  if (event_.hasError() && !event_.isLoading()) {
    bool notFound = false;
    try {
      std::rethrow_exception(event_.error());
    } catch (const PublicEventException& e) {
      notFound = e.reason() == PublicEventErrorReason::eventNotFound;
    } catch (...) {
    }
    const ScrollPage page = page_->begin(true);
    auto* title = new KitLabel(
        notFound ? t.eventsPublicNotFound() : t.eventsPublicLoadFailed(), TextStyles::headline,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, page.column);
    title->setAlignment(Qt::AlignHCenter);
    title->setObjectName(u"public-event-error"_s);
    page.layout->addWidget(title);
    if (notFound) {
      auto* note = new KitLabel(
          t.eventsPublicNotFoundNote(), TextStyles::callout,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
      note->setAlignment(Qt::AlignHCenter);
      note->setMaxLines(3);
      page.layout->addWidget(note);
    } else {
      auto* retry = new PrimaryButton(t.eventsPublicRetry(), page.column);
      retry->setObjectName(u"public-event-retry"_s);
      QPointer<PublicEventScreen> self(this);
      retry->setOnPressed([self] {
        if (self)
          self->scope_.container().invalidate(
              publicEventProvider(PublicEventKey{self->slug_, self->eventSlug_}));
      });
      page.layout->addWidget(retry);
    }
    page_->end();
    return;
  }
  const ScrollPage page = page_->begin(true);
  auto* loading = new KitLabel(
      t.eventsPublicLoading(), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
  loading->setAlignment(Qt::AlignHCenter);
  loading->setObjectName(u"public-event-loading"_s);
  page.layout->addWidget(loading);
  page_->end();
}

void PublicEventScreen::back() {
  foundation::spawn(publicEventGoBack(&scope_.container(), QPointer<QWidget>(this), slug_),
                    u"[PublicEvent]"_s);
}

void PublicEventScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void PublicEventScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void registerPublicEventScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/event/:eventSlug"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString slug = s.pathParameter(u"slug"_s).value_or(QString());
                 const QString eventSlug = s.pathParameter(u"eventSlug"_s).value_or(QString()).trimmed();
                 if (slug.isEmpty() || eventSlug.isEmpty()) return nullptr;
                 return new PublicEventScreen(c, slug, eventSlug);
               });
}

}  // namespace halvoren
