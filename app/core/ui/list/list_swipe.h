// ListSwipe: swipeable rows of a VirtualListView: dragging a row toward its leading edge moves it aside and
// reveals its actions at its trailing end; let go past half of them, the row stays open, else it springs
// back. At most one row of the list is open: opening another closes it. The model paints each row moved by
// offsetOf(key) and names the actions it reveals in hitTest, so that a click on one comes back through the
// view's rowClicked with that part.
//
//   auto* swipe = new ListSwipe(list, [this](const QString& key, double width) {
//     return rows_->hasActions(key) ? width / 2 : 0.0;        // 0: the row does not swipe
//   });
//   connect(swipe, &ListSwipe::changed, rows_, &MemberListRows::repaintRequested);
//
// A vertical drag is left to the list. The swipe does not animate. UI thread only; the swipe is a child of
// the view and ends with it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class VirtualListView;

class ListSwipe : public QObject {
  Q_OBJECT

 public:
  // How far the row of `key` opens at a row width; 0 for a row that does not swipe.
  using PaneWidth = std::function<double(const QString& key, double rowWidth)>;

  ListSwipe(VirtualListView* view, PaneWidth paneWidth);

  // The row that stays open, empty for none.
  const QString& openKey() const { return open_; }
  bool isOpen(const QString& key) const { return !key.isEmpty() && open_ == key && !drag_; }
  // How far the row is moved aside now (while dragged, or open).
  double offsetOf(const QString& key) const;
  void open(const QString& key);
  void close();

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Drag {
    QString key;
    QPointF from;
    double startOffset = 0;
    double offset = 0;
    bool swiping = false;
  };
  double rowWidth(const QString& key) const;
  double paneOf(const QString& key) const;
  std::optional<QString> keyAt(QPointF viewportPos) const;

  VirtualListView* view_;
  QPointer<QWidget> viewport_;
  PaneWidth paneWidth_;
  QString open_;
  std::optional<Drag> drag_;
  bool undecided_ = false;
};

}  // namespace halvoren
