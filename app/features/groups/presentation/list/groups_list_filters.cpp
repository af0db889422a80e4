#include "app/features/groups/presentation/list/groups_list_filters.h"

namespace halvoren {

namespace {

QString needleOf(const QString& searchText) { return groupSearchKey(searchText.trimmed()); }

bool contains(const std::optional<QString>& text, const QString& needle) {
  return text && !text->isEmpty() && text->toLower().contains(needle);
}

}  // namespace

bool groupMatches(const SmallGroup& group, const QString& nameKey, const QString& addressKey,
                  const GroupsFilterSelection& selection, const QString& needle) {
  if (selection.districtId && group.districtId != selection.districtId) return false;
  if (selection.metroStationId && group.nearestStationId != selection.metroStationId) return false;
  return needle.isEmpty() || nameKey.contains(needle) || addressKey.contains(needle);
}

QList<SmallGroupPtr> visibleGroups(const QList<SmallGroupPtr>& groups, const GroupsFilterSelection& selection,
                                   const QString& searchText) {
  const QString needle = needleOf(searchText);
  QList<SmallGroupPtr> kept;
  kept.reserve(groups.size());
  for (const SmallGroupPtr& group : groups) {
    if (!group) continue;
    if (groupMatches(*group, groupSearchKey(group->name), groupSearchKey(group->address.value_or(QString())),
                     selection, needle)) {
      kept.append(group);
    }
  }
  return kept;
}

QList<api::GroupPublicCard> filterGroupCards(const QList<api::GroupPublicCard>& cards,
                                             const QString& searchText) {
  const QString needle = needleOf(searchText);
  if (needle.isEmpty()) return cards;
  QList<api::GroupPublicCard> kept;
  for (const api::GroupPublicCard& card : cards) {
    if (card.name.toLower().contains(needle) || contains(card.address, needle)) kept.append(card);
  }
  return kept;
}

QHash<qint64, SmallGroupPtr> ownGroupsById(const QList<SmallGroupPtr>& groups) {
  QHash<qint64, SmallGroupPtr> byId;
  byId.reserve(groups.size());
  for (const SmallGroupPtr& group : groups) {
    if (group) byId.insert(group->id, group);
  }
  return byId;
}

QList<SmallGroupPtr> pinnedFirst(const QList<SmallGroupPtr>& groups) {
  QList<SmallGroupPtr> ordered;
  ordered.reserve(groups.size());
  for (const SmallGroupPtr& group : groups) {
    if (group && group->isPinned) ordered.append(group);
  }
  for (const SmallGroupPtr& group : groups) {
    if (group && !group->isPinned) ordered.append(group);
  }
  return ordered;
}

GroupsEmptyText ownGroupsEmptyText(const GroupsFilterSelection& selection, const QString& searchText) {
  return !needleOf(searchText).isEmpty() || !selection.isEmpty() ? GroupsEmptyText::nothingFound
                                                                 : GroupsEmptyText::notInAnyGroup;
}

GroupsEmptyText directoryEmptyText(const GroupsFilterSelection& selection, const QString& searchText) {
  if (!needleOf(searchText).isEmpty()) return GroupsEmptyText::nothingFound;
  return selection.isEmpty() ? GroupsEmptyText::catalogEmpty : GroupsEmptyText::noFilterMatch;
}

}  // namespace halvoren
