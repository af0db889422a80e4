// What the groups lists keep of their input: the own groups that match the search text and the facets, the
// directory cards that match the search text, and the lookups between cards and the user's own groups.
//
//   visibleGroups(groups, {.districtId = 4}, u"  Alpha "_s);   // district 4, "alpha" in the name or address
//   filterGroupCards(cards, u"   "_s);                         // the cards unchanged
//   ownGroupsById(groups).value(card.id);                      // the user's record of a card's group, or null
//
// The search text is trimmed and lower-cased; it matches anywhere in the lower-cased name or address. Pure;
// any thread.
#pragma once

#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/list/groups_facets.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

// The lower-cased form the search compares.
inline QString groupSearchKey(const QString& text) { return text.toLower(); }

// Whether a group is kept for the facets and the search; `needle` is the trimmed, lower-cased search text and
// the keys the lower-cased name and address (empty without one).
bool groupMatches(const SmallGroup& group, const QString& nameKey, const QString& addressKey,
                  const GroupsFilterSelection& selection, const QString& needle);

QList<SmallGroupPtr> visibleGroups(const QList<SmallGroupPtr>& groups, const GroupsFilterSelection& selection,
                                   const QString& searchText);

// The cards whose name, or non-empty address, contains the search text; all of them for an empty text.
QList<api::GroupPublicCard> filterGroupCards(const QList<api::GroupPublicCard>& cards,
                                             const QString& searchText);

// Each group by its id (a later group with the same id replaces the earlier).
QHash<qint64, SmallGroupPtr> ownGroupsById(const QList<SmallGroupPtr>& groups);

inline bool isMineCard(const api::GroupPublicCard& card) { return card.viewerIsMember.value_or(false); }

// The pinned groups first, each part in the given order.
QList<SmallGroupPtr> pinnedFirst(const QList<SmallGroupPtr>& groups);

// Which empty text a list shows when nothing is left to show.
enum class GroupsEmptyText {
  nothingFound,   // a search text (own list: or a facet) is set
  noFilterMatch,  // directory: a facet is set
  catalogEmpty,   // directory: neither
  notInAnyGroup,  // own list: neither
};
GroupsEmptyText ownGroupsEmptyText(const GroupsFilterSelection& selection, const QString& searchText);
GroupsEmptyText directoryEmptyText(const GroupsFilterSelection& selection, const QString& searchText);

}  // namespace halvoren
