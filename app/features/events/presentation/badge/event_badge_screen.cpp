#include "app/features/events/presentation/badge/event_badge_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/events/application/my_event_badge.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/presentation/badge/event_badge_card.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBadgeSide = 16;
constexpr int kBadgeColumnMax = 440;

QCoro::Task<> badgeGoBack(foundation::ProviderContainer* container, QPointer<QWidget> context,
                          qint64 eventId) {
  if (!context) co_return;
  co_await BackNavigation::popOrGo(*container, context, u"/events/"_s + QString::number(eventId));
}

}  // namespace

QString badgeErrorText(const std::exception_ptr& failure, const EventsSessionStrings& strings) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const EventsException& e) {
    if (e.reason() == EventsErrorReason::notAParticipant ||
        e.reason() == EventsErrorReason::notAParticipantOfEvent)
      return strings.eventsBadgeNotParticipant();
  } catch (...) {
  }
  return strings.eventsBadgeFailed();
}

EventBadgeScreen::EventBadgeScreen(foundation::ProviderContainer& container, EventBadgeScreenArgs args,
                                   QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      badge_(foundation::AsyncValue<EventBadge>::loading()) {
  setObjectName(u"event-badge-screen"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(EventsSessionStrings::of(parent ? parent : this).eventsBadgeTitle());
  QPointer<EventBadgeScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar_);
  page_ = new RebuiltScrollPage(
      {.maxWidth = kBadgeColumnMax, .margins = {kBadgeSide, 20, kBadgeSide, 20}, .spacing = 0}, this);
  column->addWidget(page_, 1);
  scope_.watch(myEventBadgeProvider(args_.eventId), [this](const foundation::AsyncValue<EventBadge>& v) {
    badge_ = v;
    render();
  });
}

int EventBadgeScreen::qrSide() const {
  const int available = std::min(width(), kBadgeColumnMax) - 2 * kBadgeSide;
  return badgeQrSide(available);
}

void EventBadgeScreen::render() {
  card_ = nullptr;
  const EventsSessionStrings t = EventsSessionStrings::of(this);
  if (const EventBadge* badge = badge_.valueOrNull()) {
    const ScrollPage page = page_->begin(false);
    card_ = new EventBadgeCard(*badge, qrSide(), page.column);
    page.layout->addWidget(card_);
    page.layout->addSpacing(20);
    auto* hint = new KitLabel(
        t.eventsBadgeHint(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setMaxLines(4);
    hint->setObjectName(u"event-badge-hint"_s);
    page.layout->addWidget(hint);
    page_->end();
    return;
  }
  if (badge_.hasError() && !badge_.isLoading()) {
    const ScrollPage page = page_->begin(true);
    auto* text = new KitLabel(
        badgeErrorText(badge_.error(), t), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(4);
    text->setObjectName(u"event-badge-error"_s);
    page.layout->addWidget(text);
    page_->end();
    return;
  }
  const ScrollPage page = page_->begin(true);
  auto* spinner = new Spinner(page.column);
  spinner->setFixedSize(28, 28);
  spinner->setObjectName(u"event-badge-loading"_s);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  page_->end();
}

void EventBadgeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (card_) card_->setQrSide(qrSide());
}

void EventBadgeScreen::back() {
  if (args_.onClose) {
    args_.onClose();
    return;
  }
  foundation::spawn(badgeGoBack(&scope_.container(), QPointer<QWidget>(this), args_.eventId),
                    u"[EventBadge]"_s);
}

void EventBadgeScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void EventBadgeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  bar_->topBar()->setTitle(EventsSessionStrings::of(this).eventsBadgeTitle());
  render();
}

}  // namespace halvoren
