#include "app/core/ui/list/virtual_list_accessible.h"

#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/screen_name.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>

namespace halvoren {
namespace {

VirtualListView* listOfViewport(QObject* object) {
  auto* viewport = qobject_cast<QWidget*>(object);
  auto* view = viewport ? qobject_cast<VirtualListView*>(viewport->parentWidget()) : nullptr;
  if (!view || view->viewport() != viewport) return nullptr;
  return view;
}

// The parts every painted element shares: the list it lives in and the row it belongs to.
class PaintedElement : public QAccessibleInterface {
 public:
  PaintedElement(VirtualListView* list, QString rowKey) : list_(list), rowKey_(std::move(rowKey)) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return list_ && list_->window() ? list_->window()->windowHandle() : nullptr;
  }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  const ListRowModel* model() const { return list_ ? list_->model() : nullptr; }
  std::optional<int> rowIndex() const { return model() ? model()->indexOfKey(rowKey_) : std::nullopt; }
  // The row's box on screen; empty while it is not laid out in view or its list is not shown.
  QRect rowScreenRect() const {
    if (!list_ || !list_->isVisible()) return {};
    const std::optional<QRectF> box = list_->rowRect(rowKey_);
    if (!box) return {};
    const QRect local = box->toAlignedRect();
    return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  double rowWidth() const { return list_ ? list_->viewport()->width() : 0; }
  std::optional<ListRowAccessiblePart> partOf(const QString& key) const {
    const std::optional<int> index = rowIndex();
    if (!index) return std::nullopt;
    for (const ListRowAccessiblePart& part : model()->accessibleParts(*index, rowWidth(), list_))
      if (part.key == key) return part;
    return std::nullopt;
  }

  QPointer<VirtualListView> list_;
  QString rowKey_;
};

class PartAccessible : public PaintedElement, public QAccessibleActionInterface {
 public:
  PartAccessible(VirtualListView* list, QString rowKey, QString key)
      : PaintedElement(list, std::move(rowKey)), key_(std::move(key)) {}

  bool isValid() const override { return partOf(key_).has_value(); }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    const auto mark = partOf(key_);
    return mark ? mark->name : QString();
  }
  QRect rect() const override {
    const auto mark = partOf(key_);
    const QRect row = rowScreenRect();
    if (!mark || row.isEmpty()) return {};
    return mark->box.translated(row.topLeft()).toAlignedRect();
  }
  QAccessible::Role role() const override {
    const auto mark = partOf(key_);
    return mark && mark->pressable ? QAccessible::Button : QAccessible::Graphic;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = rowScreenRect().isEmpty();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    const auto mark = partOf(key_);
    if (type == QAccessible::ActionInterface && mark && mark->pressable)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    const auto mark = partOf(key_);
    return mark && mark->pressable ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& actionName) override {
    const auto mark = partOf(key_);
    if (!list_ || !mark || !mark->pressable || actionName != pressAction()) return;
    emit list_->rowClicked(rowKey_, key_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const QString& key() const { return key_; }

 private:
  QString key_;
};

class RowAccessible : public PaintedElement {
 public:
  using PaintedElement::PaintedElement;

  const VirtualListView* list() const { return list_; }
  const QString& key() const { return rowKey_; }

  // A row that left the model still reads as itself while its leaving is told, so that a bridge can name it.
  bool isValid() const override { return leaving_ || rowIndex().has_value(); }
  void setLeaving() { leaving_ = true; }
  // The named list itself, not Qt's viewport between them: a reader that finds a list inside a list says
  // "nesting level 1" before every row.
  QAccessibleInterface* parent() const override {
    return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    const QList<ListRowAccessiblePart> marks = parts();
    if (index < 0 || index >= marks.size()) return nullptr;
    return partInterface(marks[index].key);
  }
  int childCount() const override { return int(parts().size()); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QList<ListRowAccessiblePart> marks = parts();
    for (int i = 0; i < marks.size(); ++i)
      if (partInterface(marks[i].key) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* mark = child(i);
      if (mark && mark->rect().contains(x, y)) return mark;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const std::optional<int> index = rowIndex();
    if (t != QAccessible::Name || !index) return {};
    return model()->accessibleText(*index, rowWidth(), list_);
  }
  QRect rect() const override { return rowScreenRect(); }
  QAccessible::Role role() const override {
    const std::optional<int> index = rowIndex();
    return index && model()->isAccessibleHeading(*index) ? QAccessible::StaticText : QAccessible::ListItem;
  }
  QAccessible::State state() const override {
    const std::optional<int> index = rowIndex();
    QAccessible::State s;
    s.focusable = true;
    s.focused = list_ && list_->hasFocus() && list_->keyboardRow() == rowKey_;
    s.invisible = rowScreenRect().isEmpty();
    if (const std::optional<bool> checked = index ? model()->accessibleChecked(*index) : std::nullopt) {
      s.checkable = true;
      s.checked = *checked;
    }
    return s;
  }

  // Drops the interfaces of marks the row no longer paints (and all of them once the row has gone).
  void dropStaleParts() {
    QSet<QString> painted;
    for (const ListRowAccessiblePart& mark : parts()) painted.insert(mark.key);
    for (auto it = parts_.begin(); it != parts_.end();) {
      if (painted.contains(it.key())) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(*it);
      it = parts_.erase(it);
    }
  }

 private:
  QList<ListRowAccessiblePart> parts() const {
    const std::optional<int> index = rowIndex();
    if (!index) return {};
    return model()->accessibleParts(*index, rowWidth(), list_);
  }
  QAccessibleInterface* partInterface(const QString& key) const {
    if (const auto it = parts_.constFind(key); it != parts_.cend()) {
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it)) return known;
    }
    // A part the row paints anew: those it no longer paints go first, so a row never gathers stale parts.
    const_cast<RowAccessible*>(this)->dropStaleParts();
    auto* mark = new PartAccessible(list_, rowKey_, key);
    parts_.insert(key, QAccessible::registerAccessibleInterface(mark));
    return mark;
  }

  mutable QHash<QString, QAccessible::Id> parts_;
  bool leaving_ = false;
};

QAccessibleInterface* PartAccessible::parent() const {
  if (!list_) return nullptr;
  QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(list_->viewport());
  if (!listInterface) return nullptr;
  for (int i = 0; i < listInterface->childCount(); ++i) {
    QAccessibleInterface* row = listInterface->child(i);
    if (row && row->indexOfChild(this) >= 0) return row;
  }
  return nullptr;
}

// The rows of a list, kept by its viewport: all the rows of the model, top to bottom, those out of view
// invisible. A reader counts a list's items and tells a row's place among them ("3 of 40") from its
// children, so they must be the model's rows, not only the few laid out in view. The list offers them as its
// own children; the viewport is no node of the tree a reader walks.
class ListViewportAccessible : public QAccessibleWidget {
 public:
  ListViewportAccessible(QWidget* viewport, VirtualListView* list)
      : QAccessibleWidget(viewport, QAccessible::List), list_(list) {}

  int childCount() const override { return rowCount(); }
  QAccessibleInterface* child(int index) const override {
    const std::optional<int> row = modelIndex(index);
    return row ? rowInterface(list_->model()->rowKey(*row)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* row = dynamic_cast<const RowAccessible*>(child);
    if (!row || row->list() != list_.data() || !list_->model()) return -1;
    const std::optional<int> index = list_->model()->indexOfKey(row->key());
    if (!index) return -1;
    return list_->isReversed() ? rowCount() - 1 - *index : *index;
  }

  QAccessibleInterface* rowInView(const QString& key) const {
    return list_ && list_->visibleKeys().contains(key) ? rowInterface(key) : nullptr;
  }

  // Tells that the children at `first` .. `first + count - 1` (model rows) came: each one's creation.
  void tellInserted(int first, int count) const {
    if (!list_ || !list_->model()) return;
    const int told = std::min(count, kListRowsToldOneByOne);
    for (int row = first; row < first + told && row < rowCount(); ++row) {
      QAccessibleEvent created(rowInterface(list_->model()->rowKey(row)), QAccessible::ObjectCreated);
      sendAccessibleEvent(&created);
    }
  }
  // Tells the destruction of each row a reader was given that has left the model, and lets it go.
  void tellLeft() const {
    if (list_) dropStaleRows(kListRowsToldOneByOne);
  }

 private:
  int rowCount() const { return list_ && list_->model() ? list_->model()->rowCount() : 0; }
  // The model's row at child `index`: a reversed list shows its first row at the bottom.
  std::optional<int> modelIndex(int index) const {
    const int count = rowCount();
    if (index < 0 || index >= count) return std::nullopt;
    return list_->isReversed() ? count - 1 - index : index;
  }
  QAccessibleInterface* rowInterface(const QString& key) const {
    if (const auto it = rows_.constFind(key); it != rows_.cend()) {
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it)) return known;
    }
    // Rows that left the model are let go in batches, once they could be a quarter of those kept, so a
    // reader walking a long list costs one look-up a row.
    if (rows_.size() > rowCount() + std::max(16, rowCount() / 4)) dropStaleRows();
    auto* row = new RowAccessible(list_, key);
    rows_.insert(key, QAccessible::registerAccessibleInterface(row));
    return row;
  }
  // Lets go of the rows that left the model, telling a reader of the first `tellAtMost` of them.
  void dropStaleRows(int tellAtMost = 0) const {
    int told = 0;
    for (auto it = rows_.begin(); it != rows_.end();) {
      auto* row = static_cast<RowAccessible*>(QAccessible::accessibleInterface(*it));
      if (row && list_->model() && list_->model()->indexOfKey(it.key())) {
        ++it;
        continue;
      }
      if (row) {
        if (told++ < tellAtMost) {
          row->setLeaving();
          QAccessibleEvent destroyed(row, QAccessible::ObjectDestroyed);
          sendAccessibleEvent(&destroyed);
        }
        row->dropStaleParts();
        QAccessible::deleteAccessibleInterface(*it);
      }
      it = rows_.erase(it);
    }
  }

  QPointer<VirtualListView> list_;
  mutable QHash<QString, QAccessible::Id> rows_;
};

// The list itself, which takes the keyboard focus, is read as a list under its name, not as a panel; a list
// without a name of its own is named by the screen it fills. Its children are its rows (those its viewport
// keeps), not Qt's viewport and scroll bars.
class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(VirtualListView* view) : QAccessibleWidget(view, QAccessible::List), view_(view) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    return enclosingScreenName(widget());
  }
  int childCount() const override {
    QAccessibleInterface* rows = this->rows();
    return rows ? rows->childCount() : 0;
  }
  QAccessibleInterface* child(int index) const override {
    QAccessibleInterface* rows = this->rows();
    return rows ? rows->child(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    QAccessibleInterface* rows = this->rows();
    return rows ? rows->indexOfChild(child) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!view_) return nullptr;
    auto* rows = dynamic_cast<ListViewportAccessible*>(this->rows());
    for (const QString& key : view_->visibleKeys()) {
      QAccessibleInterface* row = rows ? rows->rowInView(key) : nullptr;
      if (row && row->rect().contains(x, y)) return row;
    }
    return nullptr;
  }

 private:
  QAccessibleInterface* rows() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_->viewport()) : nullptr;
  }
  QPointer<VirtualListView> view_;
};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<VirtualListView*>(object)) return new ListAccessible(view);
  VirtualListView* list = listOfViewport(object);
  if (!list) return nullptr;
  return new ListViewportAccessible(static_cast<QWidget*>(object), list);
}

}  // namespace

void notifyListRowsChanged(VirtualListView* list, ListRowsChange change, int first, int count) {
  if (!list || !accessibleEventsHeard()) return;
  auto* viewport =
      dynamic_cast<ListViewportAccessible*>(QAccessible::queryAccessibleInterface(list->viewport()));
  if (!viewport) return;
  using Model = QAccessibleTableModelChangeEvent;
  const Model::ModelChangeType type = change == ListRowsChange::inserted  ? Model::RowsInserted
                                      : change == ListRowsChange::removed ? Model::RowsRemoved
                                                                          : Model::ModelReset;
  Model changed(list, type);
  if (change != ListRowsChange::reset) {
    // A reversed list shows its model's rows bottom up: the children's places are counted from the end.
    const int rows = list->model() ? list->model()->rowCount() : 0;
    const int before = change == ListRowsChange::inserted ? rows : rows + count;
    const int top = list->isReversed() ? before - first - count : first;
    changed.setFirstRow(top);
    changed.setLastRow(top + count - 1);
  }
  sendAccessibleEvent(&changed);
  if (change != ListRowsChange::inserted) viewport->tellLeft();
  if (change == ListRowsChange::inserted) viewport->tellInserted(first, count);
}

QAccessibleInterface* virtualListRowInterface(VirtualListView* list, const QString& key) {
  auto* viewport =
      dynamic_cast<ListViewportAccessible*>(QAccessible::queryAccessibleInterface(list->viewport()));
  return viewport ? viewport->rowInView(key) : nullptr;
}

void installVirtualListAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(listFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace halvoren
