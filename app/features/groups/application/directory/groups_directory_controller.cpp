#include "app/features/groups/application/directory/groups_directory_controller.h"

#include "app/core/teams/panes/team_directory_controller_impl.h"
#include "app/features/groups/application/guests/group_card_order.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<GroupsDirectoryPage> fetchGroupsCatalogPage(std::shared_ptr<GroupsDirectoryRepository> repository,
                                                        GroupsDirectoryQueryState query,
                                                        GroupsCatalogSource source,
                                                        std::optional<QString> cursor) {
  GroupsDirectoryPageRequest request{.cursor = std::move(cursor),
                                     .districtId = query.districtId,
                                     .latitude = query.latitude,
                                     .longitude = query.longitude,
                                     .metroStationId = query.metroStationId,
                                     .radiusKm = query.radiusKm()};
  if (auto* showcase = std::get_if<ShowcaseGroupsCatalog>(&source))
    co_return co_await repository->fetchShowcasePage(showcase->slug, std::move(request));
  co_return co_await repository->fetchPage(std::move(request));
}

QList<api::GroupPublicCard> mergeGroupCards(const QList<api::GroupPublicCard>& loaded,
                                            const QList<api::GroupPublicCard>& next) {
  return mergeTeamDirectoryCards(loaded, next, sortGroupCards);
}

template class TeamDirectoryController<api::GroupPublicCard>;

GroupsDirectoryController::GroupsDirectoryController(foundation::Ref& ref)
    : query_(ref.watch(groupsDirectoryQueryProvider)),
      repository_(ref.watch(groupsDirectoryRepositoryProvider)) {}

QList<api::GroupPublicCard> GroupsDirectoryController::sorted(QList<api::GroupPublicCard> cards) const {
  return sortGroupCards(std::move(cards));
}

QCoro::Task<GroupsDirectoryData> GroupsDirectoryController::fetch(std::optional<QString> cursor) {
  auto alive = lifetime().token();
  std::shared_ptr<GroupsDirectoryRepository> repository = repository_;
  GroupsDirectoryQueryState query = query_;
  std::optional<GroupsCatalogSource> source;
  if (!cursor) {
    source = co_await ref().future(groupsCatalogSourceProvider);
  } else {
    foundation::ProviderContainer& container = ref().container();
    query = container.read(groupsDirectoryQueryProvider);
    repository = container.read(groupsDirectoryRepositoryProvider);
    source = co_await groupsCatalogSourceProvider.futureIn(container);
  }
  if (!alive) co_return GroupsDirectoryData{};
  auto read = fetchGroupsCatalogPage(repository, query, *source, std::move(cursor));
  GroupsDirectoryPage page = co_await std::move(read);
  co_return GroupsDirectoryData{
      .cards = std::move(page.items), .nextCursor = std::move(page.nextCursor), .hasMore = page.hasMore};
}

const foundation::AsyncNotifierProvider<GroupsDirectoryController> groupsDirectoryControllerProvider =
    foundation::AsyncNotifierProvider<GroupsDirectoryController>::autoDispose(
        u"groupsDirectoryControllerProvider"_s);

namespace {

QCoro::Task<api::GroupPublicCard> groupDirectoryCard(foundation::Ref ref, qint64 groupId) {
  const GroupsDirectoryQueryState query = ref.watch(groupsDirectoryQueryProvider);
  auto repository = ref.watch(groupsDirectoryRepositoryProvider);
  co_return co_await repository->fetchCard(groupId, query.latitude, query.longitude);
}

}  // namespace

const foundation::FutureFamily<api::GroupPublicCard, qint64> groupDirectoryCardProvider =
    foundation::FutureFamily<api::GroupPublicCard, qint64>::autoDispose(u"groupDirectoryCardProvider"_s,
                                                                        groupDirectoryCard);

}  // namespace halvoren
