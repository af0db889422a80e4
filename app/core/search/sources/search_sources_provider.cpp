#include "app/core/search/sources/search_sources_provider.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/gateway/global_search_gateway.h"
#include "app/core/search/sources/contacts_search_source.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/search/sources/ministries_search_source.h"
#include "app/core/search/sources/people_search_source.h"
#include "app/core/search/sources/small_groups_search_source.h"
#include "app/core/search/sources/songs_search_source.h"
#include "app/core/search/sources/tasks_search_source.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"

namespace halvoren {
namespace {

// The contact list's scope as it is when the search runs: read then rather than when the sources are made,
// since right after a start (or a workspace switch) it is still being read while the first search is typed.
// A scope that cannot be read leaves the contacts of every workspace.
QCoro::Task<std::optional<QString>> contactsWorkspaceFilter(foundation::ProviderContainer* container,
                                                            QString workspaceId) {
  std::optional<ListScope> scope;
  try {
    scope = co_await container->future(effectiveContactScopeProvider);
  } catch (const std::exception&) {
    scope = std::nullopt;
  }
  if (scope == ListScope::activeWorkspace) co_return workspaceId;
  co_return std::nullopt;
}

}  // namespace

SearchSourceList buildSearchSources(foundation::Ref& ref) {
  const AuthState session = ref.watch(authStateControllerProvider);
  std::optional<QString> workspaceId;
  if (session.kind() == AuthState::Kind::Authenticated && !session.workspaceId().isEmpty()) {
    workspaceId = session.workspaceId();
  }
  const SearchScopeFacts facts = ref.watch(searchScopeFactsProvider);
  const QSet<SearchScope> available = ref.watch(searchScopeAvailabilityProvider);
  const SearchSourceList chatSources = ref.watch(chatSearchSourcesProvider);

  SearchSourceList local;
  SearchSourceList remote;
  for (const auto& source : chatSources) (source->isLocal() ? local : remote).append(source);

  auto contactsDao = ref.watch(contactsDaoProvider);
  if (workspaceId) {
    foundation::ProviderContainer* container = &ref.container();
    local.append(std::make_shared<ContactsSearchSource>(
        contactsDao, ContactsWorkspaceFilter(
                         [container, id = *workspaceId] { return contactsWorkspaceFilter(container, id); })));
  } else {
    local.append(std::make_shared<ContactsSearchSource>(contactsDao, std::optional<QString>()));
  }
  local.append(std::make_shared<SongsSearchSource>(ref.watch(songsDaoProvider)));
  local.append(std::make_shared<TasksSearchSource>(ref.watch(tasksDaoProvider), workspaceId));
  local.append(std::make_shared<SmallGroupsSearchSource>(ref.watch(smallGroupsDaoProvider), workspaceId));
  local.append(std::make_shared<MinistriesSearchSource>(ref.watch(ministriesDaoProvider), workspaceId));
  local.append(std::make_shared<PeopleSearchSource>(ref.watch(workspaceMembersDaoProvider), workspaceId));

  auto gateway = std::make_shared<GlobalSearchGateway>(
      ref.watch(globalSearchRemoteProvider), facts.guestInActiveWorkspace, globalSearchTypesFor(available));
  remote.append(groupsGlobalSearchSource(gateway));
  remote.append(ministriesGlobalSearchSource(gateway));
  remote.append(songsGlobalSearchSource(gateway));
  remote.append(eventsGlobalSearchSource(gateway));
  remote.append(formsGlobalSearchSource(gateway));
  remote.append(ideasGlobalSearchSource(gateway));

  return local + remote;
}

const foundation::Provider<SearchSourceList> chatSearchSourcesProvider =
    foundation::Provider<SearchSourceList>::autoDispose(QStringLiteral("chatSearchSourcesProvider"),
                                                        [](foundation::Ref&) { return SearchSourceList(); });

const foundation::Provider<SearchSourceList> searchSourcesProvider =
    foundation::Provider<SearchSourceList>::autoDispose(
        QStringLiteral("searchSourcesProvider"),
        [](foundation::Ref& ref) { return buildSearchSources(ref); });

}  // namespace halvoren
