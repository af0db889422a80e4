#include "app/features/ministries/application/directory/ministries_directory_controller.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<api::MinistryDirectoryCard> sortMinistryDirectoryCards(QList<api::MinistryDirectoryCard> cards) {
  std::stable_sort(cards.begin(), cards.end(),
                   [](const api::MinistryDirectoryCard& a, const api::MinistryDirectoryCard& b) {
                     return QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive) < 0;
                   });
  return cards;
}

QList<api::MinistryDirectoryCard> mergeMinistryDirectoryCards(const QList<api::MinistryDirectoryCard>& loaded,
                                                              const QList<api::MinistryDirectoryCard>& next) {
  QList<api::MinistryDirectoryCard> merged;
  merged.reserve(loaded.size() + next.size());
  QHash<qint64, qsizetype> indexById;
  auto put = [&](const api::MinistryDirectoryCard& card) {
    const auto found = indexById.constFind(card.id);
    if (found != indexById.cend()) {
      merged[*found] = card;
      return;
    }
    indexById.insert(card.id, merged.size());
    merged.append(card);
  };
  for (const api::MinistryDirectoryCard& card : loaded) put(card);
  for (const api::MinistryDirectoryCard& card : next) put(card);
  return sortMinistryDirectoryCards(std::move(merged));
}

MinistriesDirectoryController::MinistriesDirectoryController(foundation::Ref& ref)
    : repository_(ref.watch(ministriesDirectoryRepositoryProvider)) {}

QCoro::Task<MinistriesDirectoryData> MinistriesDirectoryController::build() {
  auto repository = repository_;
  MinistriesDirectoryPage page = co_await repository->fetchPage(std::nullopt);
  co_return MinistriesDirectoryData{.cards = mergeMinistryDirectoryCards({}, page.cards),
                                    .nextCursor = std::move(page.nextCursor),
                                    .hasMore = page.hasMore,
                                    .isLoadingMore = false};
}

QCoro::Task<> MinistriesDirectoryController::loadMore() {
  const MinistriesDirectoryData* current = state().valueOrNull();
  if (!current || !current->hasMore || current->isLoadingMore || !current->nextCursor) co_return;
  const MinistriesDirectoryData before = *current;
  auto alive = lifetime().token();
  setState(foundation::AsyncValue<MinistriesDirectoryData>::data(before.withLoadingMore(true)));

  auto repository = ref().container().read(ministriesDirectoryRepositoryProvider);
  std::optional<MinistriesDirectoryPage> page;
  try {
    page = co_await repository->fetchPage(before.nextCursor);
  } catch (...) {
    // Left as it was: the next request for more asks for the same cursor again.
  }
  if (!alive) co_return;
  if (!page) {
    setState(foundation::AsyncValue<MinistriesDirectoryData>::data(before.withLoadingMore(false)));
    co_return;
  }
  setState(foundation::AsyncValue<MinistriesDirectoryData>::data(
      MinistriesDirectoryData{.cards = mergeMinistryDirectoryCards(before.cards, page->cards),
                              .nextCursor = std::move(page->nextCursor),
                              .hasMore = page->hasMore,
                              .isLoadingMore = false}));
}

const foundation::AsyncNotifierProvider<MinistriesDirectoryController> ministriesDirectoryControllerProvider =
    foundation::AsyncNotifierProvider<MinistriesDirectoryController>::autoDispose(
        u"ministriesDirectoryControllerProvider"_s);

namespace {

QCoro::Task<api::MinistryDirectoryCard> ministryDirectoryCard(foundation::Ref ref, qint64 ministryId) {
  auto repository = ref.watch(ministriesDirectoryRepositoryProvider);
  co_return co_await repository->fetchCard(ministryId);
}

}  // namespace

const foundation::FutureFamily<api::MinistryDirectoryCard, qint64> ministryDirectoryCardProvider =
    foundation::FutureFamily<api::MinistryDirectoryCard, qint64>::autoDispose(
        u"ministryDirectoryCardProvider"_s, ministryDirectoryCard);

}  // namespace halvoren
