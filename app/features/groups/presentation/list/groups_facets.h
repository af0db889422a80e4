// The district and metro facets of the groups screens and the screens' two views.
// - GroupsTab: the list or the map (in this order: the toggle's segment index is the value's position).
// - GroupsFilterSelection: the chosen district and metro station (each optional); kEmpty chooses none.
// - GroupsFacetOption: one choice of a facet, an id with its label.
// - groupsFacetOptions: the options of a facet over any items (own groups or directory cards).
//
//   const auto districts = groupsFacetOptions(cards, [](const api::GroupPublicCard& c) { return c.districtId; },
//                                             [](const api::GroupPublicCard& c) { return c.districtName; });
//   GroupsFilterSelection{.districtId = 4}.activeCount();      // 1
//
// Value types and pure functions; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <optional>

namespace halvoren {

enum class GroupsTab { list, map };

// "GroupsTab.list", "GroupsTab.map".
QString toString(GroupsTab tab);

struct GroupsFilterSelection {
  std::optional<qint64> districtId;
  std::optional<qint64> metroStationId;

  bool operator==(const GroupsFilterSelection&) const = default;
  bool isEmpty() const { return !districtId && !metroStationId; }
  // The number of facets chosen: 0, 1 or 2.
  int activeCount() const { return (districtId ? 1 : 0) + (metroStationId ? 1 : 0); }
};

inline constexpr GroupsFilterSelection kEmptyGroupsFilterSelection{};

struct GroupsFacetOption {
  qint64 id = 0;
  QString label;

  bool operator==(const GroupsFacetOption&) const = default;
};

// One option per distinct id among the items that have an id and a non-empty label; the first label seen for
// an id wins. Ordered by label, comparing UTF-16 code units (no collation: "Z…" comes before "a…").
template <typename Item, typename IdOf, typename LabelOf>
QList<GroupsFacetOption> groupsFacetOptions(const QList<Item>& items, IdOf idOf, LabelOf labelOf) {
  QList<GroupsFacetOption> options;
  QHash<qint64, bool> seen;
  for (const Item& item : items) {
    const std::optional<qint64> id = idOf(item);
    if (!id || seen.contains(*id)) continue;
    const std::optional<QString> label = labelOf(item);
    if (!label || label->isEmpty()) continue;
    seen.insert(*id, true);
    options.append({*id, *label});
  }
  // Stable: two ids under one label keep the order in which they were first seen.
  std::stable_sort(options.begin(), options.end(),
                   [](const GroupsFacetOption& a, const GroupsFacetOption& b) {
                     return QString::compare(a.label, b.label, Qt::CaseSensitive) < 0;
                   });
  return options;
}

// The label of the option with `id`, else `fallback` (no id, or no option carries it).
QString groupsFacetLabel(const QList<GroupsFacetOption>& options, std::optional<qint64> id,
                         const QString& fallback);

}  // namespace halvoren
