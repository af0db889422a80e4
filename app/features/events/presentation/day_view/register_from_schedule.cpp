#include "app/features/events/presentation/day_view/register_from_schedule.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/events/application/session_registration_controller.h"
#include "app/features/events/application/session_registration_texts.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

namespace {

using Controller = std::shared_ptr<SessionRegistrationController>;

// Keeps the controllers of the flow's sessions alive (they are auto-disposed) for as long as it runs, so their
// loading state reaches the slot that watches them even when the card that started it was rebuilt.
class HeldControllers {
 public:
  explicit HeldControllers(foundation::ProviderContainer& container) : container_(container) {}

  Controller of(qint64 eventId, qint64 sessionId) {
    const auto provider = sessionRegistrationControllerProvider(SessionRegistrationKey{eventId, sessionId});
    held_.push_back(container_.listen(provider, [](const auto&, const auto&) {}));
    return container_.read(provider.notifier());
  }

 private:
  foundation::ProviderContainer& container_;
  std::vector<foundation::Subscription> held_;
};

void toast(const ScheduleRegistrationContext& context, const QString& text, FeedbackKind kind,
           std::optional<QString> actionLabel = std::nullopt, std::function<void()> onAction = {}) {
  showAppToastVia(context.overlay.data(), text,
                  {.kind = kind,
                   .actionLabel = std::move(actionLabel),
                   .onAction = std::move(onAction),
                   .toastKey = QString::fromLatin1(kScheduleRegistrationToastKey)});
}

}  // namespace

QCoro::Task<> registerFromSchedule(ScheduleRegistrationContext context, qint64 eventId,
                                   QList<qint64> replacedIds, EventSession session) {
  if (!context.container || !context.texts || !context.refusals) co_return;
  const EventsScheduleStrings texts = *context.texts;
  const EventsDataStrings refusals = *context.refusals;
  HeldControllers controllers(*context.container);

  std::optional<EventSessionRegistrationResult> result;
  std::optional<EventsException> refused;
  try {
    result = co_await controllers.of(eventId, session.id)->registerForSession();
  } catch (const EventsException& e) {
    refused = e;
  }
  if (refused) {
    toast(context, localizeRegistrationError(refusals, *refused), FeedbackKind::error);
    co_return;
  }

  for (qint64 replaced : replacedIds) {
    bool cancelled = true;
    try {
      co_await controllers.of(eventId, replaced)->cancel();
    } catch (const EventsException&) {
      cancelled = false;
    }
    if (!cancelled) {
      toast(context, texts.eventScheduleBothActive(), FeedbackKind::warning);
      co_return;
    }
  }

  bool overlapsAnother = false;
  for (qint64 id : result->conflictingSessionIds)
    overlapsAnother = overlapsAnother || !replacedIds.contains(id);
  const QString text =
      overlapsAnother ? texts.eventScheduleOverlapWarning() : texts.eventScheduleSignedUpFor(session.title);
  toast(context, text, overlapsAnother ? FeedbackKind::warning : FeedbackKind::success,
        texts.eventScheduleUndo(), [context, eventId, replacedIds, newId = session.id] {
          foundation::spawn(undoRegisterFromSchedule(context, eventId, replacedIds, newId),
                            QStringLiteral("[Events]"));
        });
}

QCoro::Task<> undoRegisterFromSchedule(ScheduleRegistrationContext context, qint64 eventId,
                                       QList<qint64> replacedIds, qint64 newSessionId) {
  if (!context.container || !context.texts || !context.refusals) co_return;
  const EventsScheduleStrings texts = *context.texts;
  const EventsDataStrings refusals = *context.refusals;
  HeldControllers controllers(*context.container);

  std::optional<EventsException> refused;
  for (qint64 replaced : replacedIds) {
    try {
      co_await controllers.of(eventId, replaced)->registerForSession();
    } catch (const EventsException& e) {
      refused = e;
    }
    if (refused) {
      toast(context, localizeRegistrationError(refusals, *refused), FeedbackKind::error);
      co_return;
    }
  }
  try {
    co_await controllers.of(eventId, newSessionId)->cancel();
  } catch (const EventsException& e) {
    refused = e;
  }
  if (!refused) co_return;
  if (!replacedIds.isEmpty()) {
    toast(context, texts.eventScheduleBothActive(), FeedbackKind::warning);
  } else {
    toast(context, localizeRegistrationError(refusals, *refused), FeedbackKind::error);
  }
}

}  // namespace halvoren
