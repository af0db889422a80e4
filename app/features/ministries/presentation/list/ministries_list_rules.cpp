#include "app/features/ministries/presentation/list/ministries_list_rules.h"

#include "app/features/ministries/application/directory/ministries_directory_controller.h"

#include <QtCore/QSet>

namespace halvoren {

QList<api::MinistryDirectoryCard> filterMinistryDirectoryCards(const QList<api::MinistryDirectoryCard>& cards,
                                                               const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return cards;
  QList<api::MinistryDirectoryCard> kept;
  for (const api::MinistryDirectoryCard& card : cards) {
    if (card.name.toLower().contains(needle)) kept.append(card);
  }
  return kept;
}

bool ministryOffersPin(const Ministry& ministry) {
  return ministry.viewerRole == MinistryViewerRole::admin ||
         ministry.viewerRole == MinistryViewerRole::responsible;
}

MinistriesListContent ministriesListContent(const QList<Ministry>& ministries,
                                            const MinistriesDirectoryView& directory, const QString& query) {
  MinistriesListContent content;
  const bool searching = !query.trimmed().isEmpty();
  content.rows = ministryListRows(ministries, query);
  QSet<qint64> ownIds;
  for (const Ministry& m : ministries) ownIds.insert(m.id);

  if (directory.data) {
    QList<api::MinistryDirectoryCard> others;
    for (const api::MinistryDirectoryCard& card : directory.data->cards) {
      if (!card.viewerIsMember && !ownIds.contains(card.id)) others.append(card);
    }
    content.otherCards = filterMinistryDirectoryCards(others, query);
    content.loadMore = directory.data->hasMore;
    content.loadingMore = directory.data->isLoadingMore;
    if (content.loadMore && searching) content.partialHintCount = int(directory.data->cards.size());
    const bool sectionEmpty = content.otherCards.isEmpty() && !content.loadMore;
    content.directory = sectionEmpty ? MinistriesDirectorySection::hidden : MinistriesDirectorySection::cards;
  } else if (directory.error) {
    content.directory = MinistriesDirectorySection::failed;
  } else {
    content.directory = MinistriesDirectorySection::loading;
  }
  const bool hasRows = !content.rows.isEmpty();
  content.mineHeader = hasRows && content.directory != MinistriesDirectorySection::hidden;
  content.allHeaderGap = hasRows ? 24 : 8;
  if (!hasRows && content.directory == MinistriesDirectorySection::hidden)
    content.empty = searching ? MinistriesListEmpty::nothingFound : MinistriesListEmpty::allEmpty;
  return content;
}

}  // namespace halvoren
