#include "app/main/app_boot_steps.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/boot/boot_stall_guard.h"
#include "app/core/deeplink/deep_link_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/push_services.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/sync_coordinator_providers.h"
#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/session/auth_bootstrap_controller.h"
#include "app/core/session/session_write_gate.h"
#include "app/core/storage/media_cache/media_cache_janitor.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"
#include "app/features/chat/application/folder_state/chat_folders_sync.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/groups/application/group_survey_realtime.h"
#include "app/features/home/application/user_profile_changed_realtime.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/share_receive/application/share_receive_controller.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using Subscriptions = std::vector<foundation::Subscription>;

// Creates the provider and reads its value once; what it starts runs on its own.
template <typename P>
AppBootStep readStep(const char* name, const P& provider) {
  return {QString::fromLatin1(name), [&provider](foundation::ProviderContainer& container, Subscriptions&) {
            (void)container.read(provider);
          }};
}

// Creates the provider and listens to it for the life of the process, ignoring its values.
template <typename P>
AppBootStep keptAliveStep(const char* name, const P& provider) {
  return {QString::fromLatin1(name),
          [&provider](foundation::ProviderContainer& container, Subscriptions& keep) {
            keep.push_back(container.listen(provider, [](const auto&, const auto&) {}));
          }};
}

}  // namespace

QList<AppBootStep> appBootSteps() {
  QList<AppBootStep> steps;
  steps.append(readStep("realtimeLifecycle", realtimeLifecycleControllerProvider));
  // Before any step that caches what a server answers: a reply of one session must find the gate closed once
  // the next session has begun (the first step stays the realtime one, whose failure is reported as such).
  steps.append(readStep("sessionWriteGate", sessionWriteGateProvider));
  steps.append(readStep("platformEvents", platformEventsRealtimeProvider));
  steps.append(readStep("userProfileChanged", userProfileChangedRealtimeProvider));
  // Survey notices refresh the pending surveys from the start of the process to its end.
  steps.append(keptAliveStep("groupSurveyRealtime", groupSurveyRealtimeProvider));
  steps.append(readStep("connectivity", connectivityControllerProvider));
  steps.append(readStep("messageOutbox", messageOutboxProvider));
  // The task operation queue drains from the start of the process, not only once a task screen opens.
  steps.append(readStep("taskOpsOutbox", taskOpsOutboxProvider));
  steps.append(keptAliveStep("syncCoordinatorBootstrap", syncCoordinatorBootstrapProvider));
  // The folder sync's loop exists whenever someone is signed in.
  steps.append(keptAliveStep("chatFoldersSync", chatFoldersSyncProvider));
  steps.append(keptAliveStep("domainSyncNudges", domainSyncNudgesProvider));
  steps.append(keptAliveStep("updateCheck", updateCheckControllerProvider));
  steps.append(
      {QStringLiteral("mediaCacheJanitor"), [](foundation::ProviderContainer& container, Subscriptions&) {
         auto janitor = container.read(mediaCacheJanitorProvider);
         foundation::spawn(janitor->trim(), QStringLiteral("[MediaCacheJanitor]"));
       }});
  // What a run that was killed or crashed staged or pasted never met its quit; nothing of this run is there
  // yet, and the one running client holds the single-instance claim by now.
  steps.append({QStringLiteral("leftoverClipboardFiles"),
                [](foundation::ProviderContainer& container, Subscriptions&) {
                  container.read(clipboardMediaAccessProvider)->removeClipboardFiles();
                }});
  // Once the first screen has shown, and never before (a release that crashed on its way there must not count
  // as come up): a staged release moves itself into the AppImage's place, which is how its starter knows it
  // came up; what a killed run left beside the AppImage goes; a release the last run started and that did
  // not come up is told. Either way the notice the Restart left on the desktop, that the new version is
  // starting, has had its answer and goes.
  AppBootStep leftoverUpdate{
      QStringLiteral("leftoverUpdateFiles"), [](foundation::ProviderContainer& container, Subscriptions&) {
        auto installer = container.read(linuxAppImageInstallerProvider);
        if (!installer) return;
        const std::optional<QString> place = container.read(stagedReleasePlaceProvider);
        const std::optional<QString> handle = container.read(startingNoticeHandleProvider);
        const bool didNotStart = installer->settleStart(place);
        if (place || didNotStart || handle) {
          if (auto notice = container.read(updateStartingNoticeProvider))
            foundation::spawn(notice->withdraw(handle), QStringLiteral("[SelfUpdate]"));
        }
        if (!didNotStart) return;
        auto selfUpdate = container.read(selfUpdateControllerProvider.notifier());
        selfUpdate->noteDidNotStart();
        // A check that has answered already names the release that did not come up: it is not offered again.
        if (const std::optional<UpdateCheckResult> checked =
                container.read(updateCheckControllerProvider).result)
          selfUpdate->carryOver(*checked);
      }};
  leftoverUpdate.afterFirstScreen = true;
  steps.append(std::move(leftoverUpdate));
  // Its first write of the foreground keys would come before the first screen's rows on the database's thread.
  AppBootStep foreground = readStep("foregroundStateSync", foregroundStateSyncProvider);
  foreground.afterFirstScreen = true;
  steps.append(std::move(foreground));
  steps.append(keptAliveStep("appGroupUnreadSync", appGroupUnreadSyncProvider));
  steps.append(keptAliveStep("workspaceLogoMirror", workspaceLogoMirrorProvider));
  // Read before the home shell is built, so that its rail lists the membership module from the start.
  steps.append(keptAliveStep("storedWorkspacePermissions", storedWorkspacePermissionsProvider));
  steps.append(keptAliveStep("appIconBadge", appIconBadgeSyncProvider));
  steps.append(keptAliveStep("desktopMessageNotifier", desktopMessageNotifierProvider));
  steps.append(keptAliveStep("pushToken", pushTokenControllerProvider));
  steps.append(keptAliveStep("pushMessaging", pushMessagingProvider));
  steps.append(readStep("deepLinks", deepLinkControllerProvider));
  steps.append(readStep("pendingAuthReturn", pendingAuthReturnProvider));
  // Before the stored session is settled, so that a payload that came with the launch waits for it.
  steps.append(readStep("shareReceive", shareReceiveControllerProvider));
  steps.append(
      {QStringLiteral("authBootstrap"), [](foundation::ProviderContainer& container, Subscriptions&) {
         // A signed-out start runs it too: the local database is checked before the member is sent to sign in.
         const AuthState::Kind kind = container.read(authStateControllerProvider).kind();
         if (kind != AuthState::Kind::AuthSessionResolving && kind != AuthState::Kind::Unauthenticated)
           return;
         auto bootstrap = container.read(authBootstrapControllerProvider.notifier());
         foundation::spawn(bootstrap->resolve(), QStringLiteral("[AuthBootstrap]"));
       }});
  return steps;
}

BootReporter reportRealtimeOff(std::shared_ptr<BreadcrumbBuffer> breadcrumbs) {
  return [breadcrumbs = std::move(breadcrumbs)](const QString& name, BootLegOutcome outcome,
                                                std::exception_ptr error) {
    if (!breadcrumbs) return;
    breadcrumbs->add(
        QStringLiteral("boot"),
        QStringLiteral("DEGRADED: realtime is OFF for this session (no live messages, presence or "
                       "typing) — ") +
            name + QLatin1Char(' ') + toString(outcome) + QStringLiteral(": ") +
            foundation::describeException(error));
  };
}

std::vector<foundation::Subscription> runAppBootSteps(foundation::ProviderContainer& container,
                                                      std::shared_ptr<BreadcrumbBuffer> breadcrumbs) {
  Subscriptions keep;
  const BootReporter degraded = reportDegradedLeg(breadcrumbs);
  const BootReporter realtimeOff = reportRealtimeOff(breadcrumbs);
  bool first = true;
  for (const AppBootStep& step : appBootSteps()) {
    const BootReporter& reporter = first ? realtimeOff : degraded;
    first = false;
    if (step.afterFirstScreen) {
      // The content lives in the container: the callback never outlives it.
      container.read(firstScreenContentProvider)->whenShown([&container, step, reporter] {
        Subscriptions none;
        runBootStep(
            step.name, [&] { step.run(container, none); }, reporter);
      });
      continue;
    }
    runBootStep(
        step.name, [&] { step.run(container, keep); }, reporter);
  }
  return keep;
}

void ensureAppBootCannotStall(foundation::ProviderContainer& container,
                              std::shared_ptr<BreadcrumbBuffer> breadcrumbs) {
  ensureBootResolveCannotStall(container, [breadcrumbs](const QString& text) {
    if (breadcrumbs) breadcrumbs->add(QStringLiteral("boot"), text);
    foundation::debugPrint(text);
  });
}

}  // namespace halvoren
