// What the ideas hub shows, decided apart from the widgets: the details line of a card row and of a
// submission row, the user's submissions kept by the scope, and the empty view of each folder.
//
//   boardRowDetails(card, t, u"en"_s);                // "Mar 5, 2025 · Shipped in version 1.4 · Mine"
//   mineForScope(ideas, BoardScope::bugs);            // the bug reports alone, newest first as given
//
// Pure; UI thread (reads the catalogue).
#pragma once

#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class IdeasBoardStrings;
class IdeasStrings;

QString boardRowDetails(const BoardItem& card, const IdeasBoardStrings& t, const QString& localeName);
QString ideaRowDetails(const Idea& idea, const IdeasStrings& counts, const QString& localeName);

// `all` keeps every submission; `ideas` and `bugs` keep their type (an unknown type only under `all`).
QList<Idea> mineForScope(const QList<Idea>& ideas, BoardScope scope);

struct HubEmptyView {
  QString key;
  QString title;
  QString text;
  bool suggestButton = false;
  bool releasedIcon = false;
  bool operator==(const HubEmptyView&) const = default;
};

HubEmptyView boardEmptyView(BoardFolder folder, const IdeasBoardStrings& t);
// "Nothing found" when a narrowing scope hides every loaded submission, else "No submissions yet".
HubEmptyView mineEmptyView(BoardScope scope, bool anySubmission, const IdeasBoardStrings& t);

// The folder tab's label: the folder's word, then the count when known and above zero ("Open 12").
QString folderTabLabel(const QString& word, std::optional<qint64> count);

}  // namespace halvoren
