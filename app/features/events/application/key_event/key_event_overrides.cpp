#include "app/features/events/application/key_event/key_event_overrides.h"

#include "app/core/navigation/global_redirect_inputs.h"
#include "app/features/events/application/key_event/active_key_event.h"

namespace halvoren {

std::vector<foundation::Override> eventsKeyEventOverrides() {
  std::vector<foundation::Override> overrides;
  // The redirect sees the last value while the key event is computed again, and none before the first.
  overrides.push_back(
      activeKeyEventIdProvider.overrideWith([](foundation::Ref& ref) -> std::optional<qint64> {
        const foundation::AsyncValue<std::optional<Event>> value =
            ref.watch(activeKeyEventControllerProvider);
        const std::optional<Event>* event = value.valueOrNull();
        if (!event || !*event) return std::nullopt;
        return (*event)->id;
      }));
  overrides.push_back(keyEventWentHomeIdsProvider.overrideWith([](foundation::Ref& ref) {
    const QList<qint64> ids = ref.watch(keyEventWentHomeProvider);
    return QSet<qint64>(ids.begin(), ids.end());
  }));
  return overrides;
}

}  // namespace halvoren
