#include "app/features/groups/application/directory/groups_directory_controller.h"

#include "app/features/groups/application/guests/group_card_order.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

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
  QList<api::GroupPublicCard> merged;
  merged.reserve(loaded.size() + next.size());
  QHash<qint64, qsizetype> indexById;
  auto put = [&](const api::GroupPublicCard& card) {
    const auto found = indexById.constFind(card.id);
    if (found != indexById.cend()) {
      merged[*found] = card;
      return;
    }
    indexById.insert(card.id, merged.size());
    merged.append(card);
  };
  for (const api::GroupPublicCard& card : loaded) put(card);
  for (const api::GroupPublicCard& card : next) put(card);
  return sortGroupCards(std::move(merged));
}

GroupsDirectoryController::GroupsDirectoryController(foundation::Ref& ref)
    : query_(ref.watch(groupsDirectoryQueryProvider)),
      repository_(ref.watch(groupsDirectoryRepositoryProvider)) {}

QCoro::Task<GroupsDirectoryData> GroupsDirectoryController::build() {
  auto alive = lifetime().token();
  auto repository = repository_;
  const GroupsDirectoryQueryState query = query_;
  const GroupsCatalogSource source = co_await ref().future(groupsCatalogSourceProvider);
  if (!alive) co_return GroupsDirectoryData{};
  GroupsDirectoryPage page = co_await fetchGroupsCatalogPage(repository, query, source, std::nullopt);
  // The first page may repeat a card too; the rows it keys must stay unique.
  co_return GroupsDirectoryData{.cards = mergeGroupCards({}, page.items),
                                .nextCursor = std::move(page.nextCursor),
                                .hasMore = page.hasMore,
                                .isLoadingMore = false};
}

QCoro::Task<> GroupsDirectoryController::loadMore() {
  const GroupsDirectoryData* current = state().valueOrNull();
  if (!current || !current->hasMore || current->isLoadingMore || !current->nextCursor) co_return;
  const GroupsDirectoryData before = *current;
  auto alive = lifetime().token();
  setState(foundation::AsyncValue<GroupsDirectoryData>::data(before.withLoadingMore(true)));

  foundation::ProviderContainer& container = ref().container();
  const GroupsDirectoryQueryState query = container.read(groupsDirectoryQueryProvider);
  auto repository = container.read(groupsDirectoryRepositoryProvider);
  std::optional<GroupsDirectoryPage> page;
  try {
    const GroupsCatalogSource source = co_await groupsCatalogSourceProvider.futureIn(container);
    if (!alive) co_return;
    page = co_await fetchGroupsCatalogPage(repository, query, source, before.nextCursor);
  } catch (...) {
    // Kept as it was: the next request for more asks for the same page again.
  }
  if (!alive) co_return;
  if (!page) {
    setState(foundation::AsyncValue<GroupsDirectoryData>::data(before.withLoadingMore(false)));
    co_return;
  }
  setState(foundation::AsyncValue<GroupsDirectoryData>::data(
      GroupsDirectoryData{.cards = mergeGroupCards(before.cards, page->items),
                          .nextCursor = std::move(page->nextCursor),
                          .hasMore = page->hasMore,
                          .isLoadingMore = false}));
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
