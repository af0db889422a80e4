// MinistryParentPickerSheet: the sheet "Parent ministry" of the ministry form: "No parent ministry" first, then
// the ministries offered (already filtered and ordered by the caller); a tap selects a row and the sheet
// stays open; "Save" closes it with the selection. A sheet closed any other way gives no selection, so a
// dismissed sheet and a choice of no parent stay distinct.
//
//   std::optional<MinistryParentSelection> picked =
//       co_await MinistryParentPickerSheet::show(this, state.parentId, eligibleMinistryParents(list, edited));
//   if (picked) controller->setParent(picked->parentId);
//
// Keys: "ministry-parent-none", "ministry-parent-<id>", "ministry-parent-save". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct MinistryParentSelection {
  // None: no parent ministry.
  std::optional<qint64> parentId;
  bool operator==(const MinistryParentSelection&) const = default;
};

class MinistryParentPickerSheet : public QWidget {
  Q_OBJECT

 public:
  // The texts come from the screen that opens the sheet: the sheet is built before it joins that window.
  MinistryParentPickerSheet(std::optional<qint64> initialParentId, QList<Ministry> options,
                            QString noParentLabel, QString saveLabel,
                            std::function<void(MinistryParentSelection)> onSave, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<MinistryParentSelection>> show(QWidget* context,
                                                                  std::optional<qint64> initialParentId,
                                                                  QList<Ministry> options);

  std::optional<qint64> selectedParentId() const { return selected_; }
  void select(std::optional<qint64> parentId);

 private:
  void render();

  std::optional<qint64> selected_;
  QList<Ministry> options_;
  QString noParentLabel_;
  std::function<void(MinistryParentSelection)> onSave_;
  QWidget* list_ = nullptr;
};

}  // namespace halvoren
