#include "app/core/deeplink/pending_invite_discovery.h"

namespace halvoren {

PendingInviteDiscovery::PendingInviteDiscovery(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::MyWorkspaceInviteApi>(std::move(client))) {}

QCoro::Task<QList<api::MyWorkspaceInviteResponse>> PendingInviteDiscovery::all() const {
  auto invitesApi = api_;  // the discovery may go while the request runs
  try {
    auto reply = co_await invitesApi->listMyWorkspaceInvites();
    if (reply.data) co_return QList<api::MyWorkspaceInviteResponse>(reply.data->data.invites);
  } catch (...) {
  }
  co_return QList<api::MyWorkspaceInviteResponse>{};
}

QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> PendingInviteDiscovery::firstInvite() const {
  const auto invites = co_await all();
  if (invites.isEmpty()) co_return std::nullopt;
  co_return invites.first();
}

QCoro::Task<std::optional<QString>> PendingInviteDiscovery::firstToken() const {
  const auto invite = co_await firstInvite();
  if (!invite) co_return std::nullopt;
  co_return invite->token;
}

QCoro::Task<QList<api::MyWorkspaceInviteResponse>> pendingInvitesList(foundation::Ref ref) {
  auto discovery = ref.watch(pendingInviteDiscoveryProvider);
  auto alive = ref.lifetimeToken();
  const auto userId = co_await ref.future(currentUserIdProvider);
  if (!alive || !userId) co_return QList<api::MyWorkspaceInviteResponse>{};  // superseded, or signed out
  co_return co_await discovery->all();
}

QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> homePendingInvite(foundation::Ref ref) {
  auto discovery = ref.watch(pendingInviteDiscoveryProvider);
  auto alive = ref.lifetimeToken();
  const auto userId = co_await ref.future(currentUserIdProvider);
  if (!alive || !userId) co_return std::nullopt;
  co_return co_await discovery->firstInvite();
}

const foundation::Provider<std::shared_ptr<PendingInviteDiscovery>> pendingInviteDiscoveryProvider =
    foundation::Provider<std::shared_ptr<PendingInviteDiscovery>>::keepAlive(
        QStringLiteral("pendingInviteDiscoveryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<PendingInviteDiscovery>(ref.watch(apiClientProvider));
        });

const foundation::FutureProvider<QList<api::MyWorkspaceInviteResponse>> pendingInvitesListProvider =
    foundation::FutureProvider<QList<api::MyWorkspaceInviteResponse>>::autoDispose(
        QStringLiteral("pendingInvitesListProvider"), pendingInvitesList);

const foundation::FutureProvider<std::optional<api::MyWorkspaceInviteResponse>> homePendingInviteProvider =
    foundation::FutureProvider<std::optional<api::MyWorkspaceInviteResponse>>::autoDispose(
        QStringLiteral("homePendingInviteProvider"), homePendingInvite);

}  // namespace halvoren
