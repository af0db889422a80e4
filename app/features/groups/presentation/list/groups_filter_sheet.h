// The district and metro filter of the groups screens: a sheet titled "Filters" with the rows "District" and
// "Metro" (each showing the chosen option, or "All districts" / "All stations") and, while a facet is chosen,
// "Reset". There is no confirm button: each choice is applied at once through `apply` and the sheet stays
// open. A row opens a second sheet of its options ("All …" first); closing that one without a choice changes
// nothing. A row without options cannot be tapped.
//
//   co_await showGroupsFilterSheet(this, districts, stations, selection,
//                                  [query](GroupsFilterSelection s) { query->selectDistrict(s.districtId); … });
//
// Keys: "groups-filter-sheet", "groups-filter-district-row", "groups-filter-metro-row", "groups-filter-reset",
// and in the picker "groups-facet-option-all" and "groups-facet-option-<id>". UI thread only; completes when
// the sheet closes.
#pragma once

#include "app/features/groups/presentation/list/groups_facets.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenFormRow;

using GroupsFilterApply = std::function<void(const GroupsFilterSelection&)>;

QCoro::Task<> showGroupsFilterSheet(QWidget* context, QList<GroupsFacetOption> districts,
                                    QList<GroupsFacetOption> stations, GroupsFilterSelection selection,
                                    GroupsFilterApply apply);

// The sheet's content; public for tests, which build it without a sheet.
class GroupsFilterBody : public QWidget {
  Q_OBJECT

 public:
  GroupsFilterBody(QList<GroupsFacetOption> districts, QList<GroupsFacetOption> stations,
                   GroupsFilterSelection selection, GroupsFilterApply apply, QWidget* parent = nullptr);

  const GroupsFilterSelection& selection() const { return selection_; }
  HalvorenFormRow* districtRow() const { return districtRow_; }
  HalvorenFormRow* metroRow() const { return metroRow_; }
  QWidget* resetCard() const { return resetCard_; }
  // Stores the selection, shows it and hands it to the apply callback.
  void apply(const GroupsFilterSelection& selection);

 private:
  void render();
  static QCoro::Task<> pick(QPointer<GroupsFilterBody> self, bool district);

  QList<GroupsFacetOption> districts_;
  QList<GroupsFacetOption> stations_;
  GroupsFilterSelection selection_;
  GroupsFilterApply apply_;
  HalvorenFormRow* districtRow_;
  HalvorenFormRow* metroRow_;
  QWidget* resetCard_;
};

// The options of one facet as the picker sheet lists them; a tap closes its sheet with the choice.
struct GroupsFacetChoice {
  std::optional<qint64> id;  // none: all
};

class GroupsFacetPicker : public QWidget {
  Q_OBJECT

 public:
  GroupsFacetPicker(QString allText, QList<GroupsFacetOption> options, std::optional<qint64> current,
                    QWidget* parent = nullptr);
};

}  // namespace halvoren
