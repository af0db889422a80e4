// What the ministries list shows for its inputs, worked out without widgets: the user's rows (the tree, or the
// flat matches of a search), whether the "Mine" caption stands above them, the directory's other cards and
// the state of its section, the partial-search hint, and which empty state replaces the list.
//
//   MinistriesListContent content = ministriesListContent(ministries, directoryState, search.query());
//   if (content.empty == MinistriesListEmpty::nothingFound) showNothingFound();
//
// A directory card is "other" when the viewer is not its member and its id is none of the user's ministries
// (all of them, not only those the search shows). Pure; any thread.
#pragma once

#include "app/core/teams/panes/team_directory_data.h"
#include "app/features/ministries/application/ministry_tree.h"
#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

using MinistriesDirectoryData = TeamDirectoryData<api::MinistryDirectoryCard>;

// The cards whose lower-cased name contains the trimmed, lower-cased query; the list itself for a blank query.
QList<api::MinistryDirectoryCard> filterMinistryDirectoryCards(const QList<api::MinistryDirectoryCard>& cards,
                                                               const QString& query);

// Admins and responsibles of a ministry pin it in their list.
bool ministryOffersPin(const Ministry& ministry);

enum class MinistriesDirectorySection {
  hidden,   // nothing at all (no caption)
  failed,   // the caption and the inline error with its retry
  loading,  // the caption and a spinner
  cards,    // the caption, the cards and, with more pages, the load-more block
};

enum class MinistriesListEmpty {
  none,          // the list shows
  nothingFound,  // a search with no row, no card and no further page
  allEmpty,      // no ministry and no other card at all
};

// The directory as the list reads it: its data when loaded (kept beside a later error), else loading or the
// first page's failure.
struct MinistriesDirectoryView {
  const MinistriesDirectoryData* data = nullptr;
  bool loading = false;
  std::exception_ptr error;
};

struct MinistriesListContent {
  QList<MinistryTreeRow> rows;
  bool mineHeader = false;
  MinistriesDirectorySection directory = MinistriesDirectorySection::hidden;
  // Space above the "All ministries" caption: 24 below rows, 8 without them.
  int allHeaderGap = 8;
  QList<api::MinistryDirectoryCard> otherCards;
  bool loadMore = false;
  bool loadingMore = false;
  // Shown above "Show more" while searching: the number of loaded cards before any filtering.
  std::optional<int> partialHintCount;
  MinistriesListEmpty empty = MinistriesListEmpty::none;
};

MinistriesListContent ministriesListContent(const QList<Ministry>& ministries,
                                            const MinistriesDirectoryView& directory, const QString& query);

}  // namespace halvoren
