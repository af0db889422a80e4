#include "app/features/ministries/application/directory/ministries_directory_controller.h"

#include "app/core/teams/panes/team_directory_controller_impl.h"

#include "foundation/di/provider_container.h"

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
  return mergeTeamDirectoryCards(loaded, next, sortMinistryDirectoryCards);
}

template class TeamDirectoryController<api::MinistryDirectoryCard>;

MinistriesDirectoryController::MinistriesDirectoryController(foundation::Ref& ref)
    : repository_(ref.watch(ministriesDirectoryRepositoryProvider)) {}

QList<api::MinistryDirectoryCard> MinistriesDirectoryController::sorted(
    QList<api::MinistryDirectoryCard> cards) const {
  return sortMinistryDirectoryCards(std::move(cards));
}

QCoro::Task<MinistriesDirectoryData> MinistriesDirectoryController::fetch(std::optional<QString> cursor) {
  // A next page reads through the repository the container holds now.
  auto repository = cursor ? ref().container().read(ministriesDirectoryRepositoryProvider) : repository_;
  auto read = repository->fetchPage(std::move(cursor));
  MinistriesDirectoryPage page = co_await std::move(read);
  co_return MinistriesDirectoryData{
      .cards = std::move(page.cards), .nextCursor = std::move(page.nextCursor), .hasMore = page.hasMore};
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
