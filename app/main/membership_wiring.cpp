#include "app/main/membership_wiring.h"

#include "app/core/lists/workspace_scope_defaults.h"
#include "app/core/notifications/notification_sources.h"
#include "app/features/chat/data/chat_unread_providers.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/home/presentation/home_shell_nav_rail.h"
#include "app/features/membership/application/members_repository_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/application/workspace_unread_counts.h"
#include "app/features/membership/presentation/membership_module_screen.h"
#include "app/features/membership/presentation/workspace_kind_logo.h"
#include "app/features/membership/presentation/workspace_switcher_sheet.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

// The server's unread counts; none while they are unknown or the last fetch failed.
std::optional<ChatUnreadBreakdown> watchUnreadBreakdown(foundation::Ref& ref) {
  const foundation::AsyncValue<std::optional<ChatUnreadBreakdown>> value =
      ref.watch(chatUnreadBreakdownProvider);
  const std::optional<ChatUnreadBreakdown>* breakdown = value.valueOrNull();
  return breakdown ? *breakdown : std::nullopt;
}

}  // namespace

SyncDomainRunFactory membersSyncRun() {
  return [](foundation::Ref& ref, const QString& workspaceId) -> SyncDomainRun {
    std::shared_ptr<MembersLocalRepository> local = ref.watch(membersLocalRepositoryProvider);
    return [local, workspaceId]() -> QCoro::Task<> { return local->syncAll(workspaceId); };
  };
}

std::vector<foundation::Override> membershipOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership));
  overrides.push_back(canViewMembershipModuleProvider.overrideWith(membershipModuleVisible));
  overrides.push_back(workspaceScopeDefaultsProvider.overrideWith(
      [](foundation::Ref& ref) { return watchWorkspaceScopeDefaults(ref); }));
  overrides.push_back(chatsScopeFilterAvailableProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(listScopeFilterAvailableProvider); }));
  // The rail names and draws the workspace tab after the active workspace's kind (its logo for a "LOGO"
  // kind); without a kind it keeps its own "Church".
  overrides.push_back(homeWorkspaceLookProvider.overrideWith(
      [](foundation::Ref& ref) -> std::shared_ptr<const HomeWorkspaceLook> {
        const foundation::AsyncValue<std::optional<WorkspaceKindView>> kind =
            ref.watch(activeWorkspaceKindProvider);
        const std::optional<WorkspaceKindView>* view = kind.valueOrNull();
        if (view == nullptr || !*view) return nullptr;
        const WorkspaceKindGlyph glyph = workspaceKindGlyph((*view)->icon);
        auto look = std::make_shared<HomeWorkspaceLook>();
        look->label = (*view)->label;
        look->glyph = glyph.outline;
        look->selectedGlyph = glyph.filled;
        if ((*view)->isLogo()) {
          look->logoPainter = [face = watchActiveWorkspaceLogoFace(ref)](QPainter& painter, const QRectF& box,
                                                                         double size, const QColor& color,
                                                                         bool selected) {
            paintWorkspaceKindLogo(painter, box, size, face, color, selected);
          };
        }
        return look;
      }));
  overrides.push_back(chatsWorkspaceSwitcherProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return ChatsWorkspaceSwitcher(
        [container](QWidget* context) { showWorkspaceSwitcherSheet(context, *container); });
  }));
  // The switcher's unread pills: the chats' server counts per workspace, none while they are unknown.
  overrides.push_back(workspaceUnreadCountsProvider.overrideWith(
      [](foundation::Ref& ref) -> std::optional<WorkspaceUnreadCounts> {
        const std::optional<ChatUnreadBreakdown> breakdown = watchUnreadBreakdown(ref);
        if (!breakdown) return std::nullopt;
        return breakdown->byWorkspace;
      }));
  // The chats tab's "Other spaces" row counts, from the same breakdown, the workspaces it leaves out.
  overrides.push_back(
      chatsOtherWorkspacesUnreadProvider.overrideWith([](foundation::Ref& ref) -> std::optional<int> {
        const std::optional<ChatUnreadBreakdown> breakdown = watchUnreadBreakdown(ref);
        if (!breakdown) return std::nullopt;
        return breakdown->workspacesWithUnreadBesides(ref.watch(activeWorkspaceIdProvider));
      }));
  overrides.push_back(workspaceLogoSourcesProvider.overrideWith(
      [](foundation::Ref& ref) -> std::optional<QList<WorkspaceLogoSource>> {
        const std::optional<WorkspaceList> list = currentWorkspaces(ref);
        if (!list) return std::nullopt;
        QList<WorkspaceLogoSource> sources;
        for (const api::WorkspaceListItemResponse& w : *list) sources.append({w.id, w.name, w.avatarUrl});
        return sources;
      }));
  return overrides;
}

void registerMembershipHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::membership),
               [](foundation::ProviderContainer& container, HomePaneHost&) -> QWidget* {
                 return new MembershipModuleScreen(container);
               });
}

}  // namespace halvoren
