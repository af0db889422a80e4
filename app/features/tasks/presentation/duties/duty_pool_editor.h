// DutyPoolEditor: the rotation queue of the rotation form: one row per person in queue order (avatar,
// "1. Name", a remove button and a grip that drags the row to another place), the hint "Add servers to the
// queue" while it is empty, and "Add a person" under it. It shows what it is given and reports each
// change; the owner stores the new queue and hands it back with setPool.
//
//   auto* pool = new DutyPoolEditor(this);
//   pool->setOnRemove([this](qint64 id) { setPool(poolWithout(pool_, id)); });
//   pool->setOnReorder([this](int from, int to) { setPool(poolReordered(pool_, from, to)); });
//   pool->setPool(pool_, peopleById);
//
// A drop reports the old index and the new one counted before the row is taken out (dropping the first of
// three below the last reports 0 → 3). Keys: "duty-pool-list", "duty-pool-item-<id>",
// "duty-pool-remove-<id>", "duty-pool-grip-<id>", "duty-pool-add". UI thread only.
#pragma once

#include "app/core/people/picker_person.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;

class DutyPoolEditor : public QWidget {
  Q_OBJECT

 public:
  explicit DutyPoolEditor(QWidget* parent = nullptr);

  void setPool(const QList<qint64>& pool, const QHash<qint64, PickerPerson>& people);
  void setOnRemove(std::function<void(qint64)> onRemove) { onRemove_ = std::move(onRemove); }
  void setOnReorder(std::function<void(int, int)> onReorder) { onReorder_ = std::move(onReorder); }
  void setOnAdd(std::function<void()> onAdd);

  // Where a row dropped at `y` (in the list's coordinates) would land: 0 … pool size.
  int dropIndexAt(int y) const;
  std::optional<int> dropIndicator() const { return dropIndex_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class PoolList;
  void finishDrag(bool drop);

  QList<qint64> pool_;
  QHash<qint64, PickerPerson> people_;
  bool built_ = false;
  std::function<void(qint64)> onRemove_;
  std::function<void(int, int)> onReorder_;
  KitLabel* hint_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QList<QWidget*> rows_;
  QWidget* add_ = nullptr;
  std::optional<int> dragFrom_;
  std::optional<int> dropIndex_;
};

}  // namespace halvoren
