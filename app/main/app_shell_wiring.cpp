#include "app/main/app_shell_wiring.h"

#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/navigation/active_route.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/presentation/app_search_actions.h"
#include "app/core/search/presentation/search_overlay_host.h"
#include "app/features/app_rating/application/store_review_launcher.h"
#include "app/features/app_rating/presentation/app_rating_prompt.h"
#include "app/features/auth/presentation/login_code/login_code_dialog.h"
#include "app/features/calendar/presentation/module/calendar_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chat_pane_routes.h"
#include "app/features/church/presentation/page/church_tab_view.h"
#include "app/features/contacts/presentation/contacts_master_detail_pane.h"
#include "app/features/events/presentation/module/events_master_detail_pane.h"
#include "app/features/giving/presentation/subscription_banner_body.h"
#include "app/features/groups/presentation/module/groups_master_detail_pane.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/presentation/home_search_scope_facts.h"
#include "app/features/ideas/presentation/hub/ideas_master_detail_pane.h"
#include "app/features/ministries/presentation/module/ministries_master_detail_pane.h"
#include "app/features/notifications/application/notifications_off_banner_providers.h"
#include "app/features/notifications/presentation/notifications_off_banner.h"
#include "app/features/password_nudge/presentation/password_nudge_prompt.h"
#include "app/features/settings/presentation/settings_pane.h"
#include "app/features/settings/presentation/subscription_banner_slot.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/duties/duty_pill.h"
#include "app/features/tasks/presentation/duties/duty_screens.h"
#include "app/features/tasks/presentation/editor/task_editor_screens.h"
#include "app/features/tasks/presentation/projects/task_project_screens.h"
#include "app/features/tasks/presentation/scopes/task_scope_screens.h"
#include "app/features/tasks/presentation/task_duty_pill_slot.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/features/tasks/presentation/tasks_master_detail_pane.h"
#include "app/main/app_shortcuts.h"
#include "app/main/client_window_raise.h"
#include "app/main/forms_wiring.h"
#include "app/main/membership_wiring.h"
#include "app/main/root/halvor_app.h"
#include "app/main/songs_wiring.h"

#include "foundation/async/spawn.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QPointer>

namespace halvoren {
namespace {

QWidget* searchOverlayLayer(RootLayerContext& context, QWidget* content) {
  createSearchOverlayLayer(context.container, context.app);
  return content;
}

QWidget* searchShortcutLayer(RootLayerContext& context, QWidget* content) {
  installSearchShortcut(context.container, context.app);
  return content;
}

QWidget* standardShortcutsLayer(RootLayerContext& context, QWidget* content) {
  installStandardShortcuts(context.container, context.app);
  return content;
}

QWidget* loginCodeDialogLayer(RootLayerContext& context, QWidget* content) {
  createLoginCodeLayer(context.container, context.app);
  return content;
}

// Handled (true) whenever the pane has a page above its root, popped or kept by the page's veto.
// The notifications-off card over the chats; it shows only while notifications are denied.
QWidget* chatsNotificationsBanner(foundation::ProviderContainer& container) {
  auto* banner = new NotificationsOffBanner;
  banner->setObjectName(QStringLiteral("chats-notifications-off-banner"));
  foundation::ProviderContainer* c = &container;
  banner->setOnDismiss([c] {
    foundation::spawn(c->read(dismissedNotificationsBannerProvider.notifier())->dismiss(),
                      QStringLiteral("[notifications]"));
  });
  auto subscription = std::make_shared<foundation::Subscription>(container.listen(
      showNotificationsOffBannerProvider,
      [banner](const std::optional<bool>&, bool show) { banner->setVisible(show); }, true));
  // The subscription ends with the banner.
  QObject::connect(banner, &QObject::destroyed, [subscription]() mutable { subscription.reset(); });
  return banner;
}

QCoro::Task<bool> popPane(QPointer<PaneNavigatorController> pane) {
  if (!pane || pane->depth() == 0) co_return false;
  pane->maybePop();
  co_return true;
}

}  // namespace

RootLayerList appRootLayers() {
  return std::make_shared<const std::vector<RootLayerFactory>>(std::vector<RootLayerFactory>{
      searchOverlayLayer, searchShortcutLayer, standardShortcutsLayer, environmentBannerLayer(),
      loginCodeDialogLayer, incomingMessageBannerLayer()});
}

NearestNavigatorLookup paneNearestNavigatorLookup() {
  return [](QWidget* context) -> std::optional<NearestNavigator> {
    PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(context);
    if (!pane || !pane->isAttached()) return std::nullopt;
    QPointer<PaneNavigatorController> guard(pane);
    return NearestNavigator{
        .maybePop = [guard] { return popPane(guard); },
        .closePaneRoot = [guard] { return guard && guard->closeRoot(); },
    };
  };
}

std::vector<foundation::Override> appShellOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(rootLayerFactoriesProvider.overrideWithValue(appRootLayers()));
  overrides.push_back(searchScopeFactsProvider.overrideWith(homeSearchScopeFacts));
  overrides.push_back(passwordNudgePromptProvider.overrideWith(
      [](foundation::Ref& ref) { return makePasswordNudgePrompt(ref.container()); }));
  overrides.push_back(appRatingPromptProvider.overrideWith(
      [](foundation::Ref& ref) { return makeAppRatingPrompt(ref.container()); }));
  overrides.push_back(storeReviewProvider.overrideWith(makeStoreReviewLauncher));
  overrides.push_back(subscriptionBannerBodyBuilderProvider.overrideWithValue(
      SubscriptionBannerBodyBuilder([](const SubscriptionBanner& banner, std::function<void()> onPay,
                                       std::function<void()> onOpenAdmin, QWidget* parent) -> QWidget* {
        return new SubscriptionBannerBody(banner, std::move(onPay), std::move(onOpenAdmin), parent);
      })));
  overrides.push_back(nearestNavigatorLookupProvider.overrideWithValue(paneNearestNavigatorLookup()));
  // Notifications stay quiet for the chat on screen, and a clicked one opens above the screens that lead to
  // it.
  overrides.push_back(
      openChatIdProvider.overrideWith([](foundation::Ref& ref) { return ref.watch(activeRouteProvider); }));
  overrides.push_back(notificationRouteOpenerProvider.overrideWith([](foundation::Ref& ref) -> RouteOpener {
    std::shared_ptr<DeepLinkNavigator> navigator = ref.read(deepLinkNavigatorProvider);
    return [navigator](const QString& location) { navigator->openOnStack(location); };
  }));
  overrides.push_back(notificationWindowRaiserProvider.overrideWithValue(WindowRaiser(&raiseClientWindow)));
  // The home tile counts the tasks that want attention; 0 until the count is read. Its first load is the
  // stored count, then the first sync's while one is under way: the tasks sync starts only with a task
  // screen, and until then a rise (a task falling due) is news.
  overrides.push_back(homeTasksAttentionCountProvider.overrideWith([](foundation::Ref& ref) {
    const foundation::AsyncValue<int> count = ref.watch(tasksAttentionCountProvider);
    if (!count.hasValue()) return HomeBadgeCount{};
    const SyncStatus sync = ref.watch(listSyncStatusProvider(QStringLiteral("tasks")));
    return HomeBadgeCount{*count.value(), sync.synced || sync.phase == SyncPhase::idle};
  }));
  // The panes of the home shell's tabs that their features supply.
  overrides.push_back(homePaneRegistryProvider.overrideWith([](foundation::Ref&) {
    auto registry = std::make_shared<HomePaneRegistry>();
    registerTasksHomePane(*registry);
    registerChatsHomePane(*registry, chatsNotificationsBanner);
    registerMembershipHomePane(*registry);
    registerContactsHomePane(*registry);
    registerSettingsHomePane(*registry);
    registerGroupsHomePane(*registry);
    registerMinistriesHomePane(*registry);
    registerCalendarHomePane(*registry);
    registerEventsHomePane(*registry);
    registerIdeasHomePane(*registry);
    registerSongsHomePanes(*registry);
    registerFormsHomePanes(*registry);
    registerChurchHomePane(*registry);
    return std::shared_ptr<const HomePaneRegistry>(registry);
  }));
  // The task card marks a task that a serving rotation created with the rotations' own pill.
  overrides.push_back(taskDutyPillBuilderProvider.overrideWithValue(TaskDutyPillBuilder(&buildDutyPill)));
  overrides.push_back(chatPaneRoutesProvider.overrideWith(buildChatPaneRoutes));
  overrides.push_back(tasksPaneRoutesProvider.overrideWith([](foundation::Ref& ref) {
    const PaneRouteList tasks = withTaskScopePaneRoutes(buildTasksPaneRoutesWithEditor(ref), ref.container());
    return withDutyPaneRoutes(withTaskProjectPaneRoutes(tasks, ref.container()), ref.container());
  }));
  return overrides;
}

}  // namespace halvoren
