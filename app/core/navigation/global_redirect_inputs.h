// The inputs of the global redirect that later subsystems own, each with a safe default until they exist:
// no pending announcements, no active key event, nobody has gone home from one.
//
//   // the announcements subsystem, once built:
//   ProviderContainer c({pendingAnnouncementsGateProvider.overrideWith([](Ref& ref) {
//     return !ref.watch(announcementsControllerProvider).lastLoaded().value_or({}).isEmpty(); })});
//
// The router re-runs its redirect whenever one of them changes value. Kept alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QSet>

#include <optional>

namespace halvoren {

// True when the last loaded list of announcements to acknowledge is not empty (a list kept while reloading
// or after a failed reload counts; no list yet counts as empty).
extern const foundation::Provider<bool> pendingAnnouncementsGateProvider;

// The id of the last loaded active key event (kept while it reloads), or none.
extern const foundation::Provider<std::optional<qint64>> activeKeyEventIdProvider;

// The ids of the key events whose page the user has left for home.
extern const foundation::Provider<QSet<qint64>> keyEventWentHomeIdsProvider;

}  // namespace halvoren
