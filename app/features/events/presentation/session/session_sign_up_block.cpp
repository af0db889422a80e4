#include "app/features/events/presentation/session/session_sign_up_block.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/application/session_registration_controller.h"
#include "app/features/events/application/session_registration_texts.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/session_registration_availability.h"
#include "app/features/events/presentation/day_view/session_registration_status_rows.h"
#include "app/l10n/events_data_strings.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/events_session_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/reactive/subscription.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

SessionSignUpBlock::SessionSignUpBlock(foundation::ProviderContainer& container, qint64 eventId,
                                       EventSession session,
                                       std::optional<EventSessionRegistration> registration, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      eventId_(eventId),
      session_(std::move(session)),
      registration_(std::move(registration)) {
  setObjectName(u"session-sign-up-block"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 16, 0, 0);
  layout_->setSpacing(8);
  scope_.watch(sessionRegistrationControllerProvider(SessionRegistrationKey{eventId_, session_.id}),
               [this](const foundation::AsyncValue<SessionRegistrationIdle>& state) {
                 const bool loading = state.isLoading();
                 if (loading == loading_ && button_) {
                   return;
                 }
                 loading_ = loading;
                 rebuild();
               });
}

void SessionSignUpBlock::rebuild() {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  button_ = nullptr;
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  const EventsSessionStrings t = EventsSessionStrings::of(this);
  if (registration_ && registration_->status == u"ATTENDED"_s) {
    layout_->addWidget(new SessionTerminalStatusRow(SessionTerminalStatus::attended, this));
    return;
  }
  if (registration_ && registration_->status == u"MISSED"_s) {
    layout_->addWidget(new SessionTerminalStatusRow(SessionTerminalStatus::missed, this));
    return;
  }
  QPointer<SessionSignUpBlock> self(this);
  if (registration_ && registration_->isActive()) {
    layout_->addWidget(new SessionRegisteredStatusRow(this));
    auto* cancel = new SecondaryButton(t.eventsSessionCancelSignUp(), this);
    cancel->setObjectName(u"session-cancel-sign-up"_s);
    cancel->setLoading(loading_);
    if (!loading_) cancel->setOnPressed([self] { foundation::spawn(run(self, true), u"[SessionSignUp]"_s); });
    button_ = cancel;
    layout_->addWidget(cancel);
    return;
  }
  const foundation::DateTime now = scope_.container().read(scheduleClockProvider);
  const SessionRegistrationAvailability availability = sessionRegistrationAvailability(session_, now);
  auto* signUp = new PrimaryButton(texts.eventSeminarSignUp(), this);
  signUp->setObjectName(u"session-sign-up"_s);
  signUp->setLoading(loading_);
  if (!loading_ && availability == SessionRegistrationAvailability::open)
    signUp->setOnPressed([self] { foundation::spawn(run(self, false), u"[SessionSignUp]"_s); });
  button_ = signUp;
  layout_->addWidget(signUp);
  std::optional<QString> note;
  switch (availability) {
    case SessionRegistrationAvailability::open:
      if (session_.seatsLeft) note = t.eventsSessionSeatsLeft(int(*session_.seatsLeft));
      break;
    case SessionRegistrationAvailability::notYetOpen:
      note = session_.registrationOpensAt ? texts.eventScheduleOpensAt(formatRegistrationMoment(
                                                *session_.registrationOpensAt, textsLocaleName(this)))
                                          : texts.eventScheduleNotYetOpen();
      break;
    case SessionRegistrationAvailability::closed:
      note = texts.eventScheduleClosed();
      break;
    case SessionRegistrationAvailability::soldOut:
      note = texts.eventScheduleSoldOut();
      break;
  }
  if (note) {
    auto* line = new KitLabel(
        *note, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    line->setAlignment(Qt::AlignHCenter);
    line->setObjectName(u"session-sign-up-note"_s);
    layout_->addWidget(line);
  }
}

QCoro::Task<> SessionSignUpBlock::run(QPointer<SessionSignUpBlock> block, bool cancelling) {
  if (!block) co_return;
  QPointer<AppOverlay> overlay(AppOverlay::of(block));
  const EventsDataStrings texts = EventsDataStrings::of(block);
  const EventsSessionStrings t = EventsSessionStrings::of(block);
  const QString signedUp = t.eventsSessionSignedUp();
  const QString overlap = t.eventsSessionSignedUpOverlap();
  const QString cancelled = t.eventsSessionSignUpCancelled();
  foundation::ProviderContainer& container = block->scope_.container();
  const auto provider =
      sessionRegistrationControllerProvider(SessionRegistrationKey{block->eventId_, block->session_.id});
  // Held while the call runs: the controller is auto-disposed and the block may be rebuilt meanwhile.
  foundation::Subscription held = container.listen(provider, [](const auto&, const auto&) {});
  std::shared_ptr<SessionRegistrationController> controller = container.read(provider.notifier());
  std::optional<EventSessionRegistrationResult> result;
  std::optional<QString> refusal;
  try {
    if (cancelling) {
      result = co_await controller->cancel();
    } else {
      result = co_await controller->registerForSession();
    }
  } catch (const EventsException& e) {
    refusal = localizeRegistrationError(texts, e);
  }
  if (!overlay) co_return;
  if (refusal) {
    showAppToastVia(overlay.data(), *refusal, {.kind = FeedbackKind::error});
  } else if (cancelling) {
    showAppToastVia(overlay.data(), cancelled, {.kind = FeedbackKind::info});
  } else if (result && !result->conflictingSessionIds.isEmpty()) {
    showAppToastVia(overlay.data(), overlap, {.kind = FeedbackKind::warning});
  } else {
    showAppToastVia(overlay.data(), signedUp, {.kind = FeedbackKind::success});
  }
}

}  // namespace halvoren
