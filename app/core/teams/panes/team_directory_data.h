// TeamDirectoryData: a team directory (groups, ministries) as its controller holds it: every loaded card in
// display order, with the cursor and flags of the next page. Its cards never hold one team twice (their ids
// key the rows of the lists). mergeTeamDirectoryCards appends a next page to the loaded cards under that rule.
//
//   using GroupsDirectoryData = TeamDirectoryData<api::GroupPublicCard>;
//   data.withLoadingMore(true);
//   mergeTeamDirectoryCards(loaded, page.items, sortGroupCards);   // the later card of an id wins
//
// Value types and pure functions; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

template <typename Card>
struct TeamDirectoryData {
  QList<Card> cards;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool isLoadingMore = false;

  bool operator==(const TeamDirectoryData&) const = default;

  TeamDirectoryData withLoadingMore(bool loadingMore) const {
    TeamDirectoryData copy = *this;
    copy.isLoadingMore = loadingMore;
    return copy;
  }
};

// The loaded cards followed by `next`, one card per id where a later card replaces the earlier one in its
// place, then put in display order by `sort`.
template <typename Card, typename Sort>
QList<Card> mergeTeamDirectoryCards(const QList<Card>& loaded, const QList<Card>& next, Sort sort) {
  QList<Card> merged;
  merged.reserve(loaded.size() + next.size());
  QHash<qint64, qsizetype> indexById;
  for (const QList<Card>* part : {&loaded, &next}) {
    for (const Card& card : *part) {
      const auto found = indexById.constFind(card.id);
      if (found != indexById.cend()) {
        merged[*found] = card;
        continue;
      }
      indexById.insert(card.id, merged.size());
      merged.append(card);
    }
  }
  return sort(std::move(merged));
}

}  // namespace halvoren
