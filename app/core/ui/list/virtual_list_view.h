// VirtualListView: the kit's one list for long lists (messages, chats, tasks): a scroll area whose rows are
// painted elements of a ListRowModel, measured and painted only while in view (plus an optional preload
// band), with heights cached per row key, width and row version.
//
// Scroll position. The offset is the distance from the content's start edge to the viewport's near edge: the
// top in a normal list, the bottom in a reversed one (offset 0 = index 0 = the newest message at the
// bottom). The view holds on to the row at its near edge: when rows are inserted or removed anywhere, or a
// row's height changes, that row stays where it is on screen. At offset 0 it holds on to the edge itself, so
// a chat scrolled to the bottom shows a new message, and a list at its top shows rows added above.
//
//   VirtualListView list;
//   list.setReversed(true);
//   list.setModel(&rows);                       // not owned
//   list.jumpTo(u"msg-srv-42"_s, 0.3);          // measured and placed at once, even if never laid out
//   list.animateTo(u"msg-srv-42"_s, 0.3, 250ms);  // on the widget's clock (FakeClock in tests)
//   co_await list.nextLayout();                 // after the next layout pass
//
// Alignment: 0 puts the row's near-side edge on the viewport's near edge, 1 its far-side edge on the far
// edge. Selection: a drag selects text across rows (ListRowModel::selectableText); Ctrl+C writes the selected
// parts of the rows, top to bottom, joined by "\n", to the clipboard port. Keys: arrows, Page Up/Down,
// Home/End.
//
// Keyboard row: the row the keyboard is on (ListKeyFocus sets it; a model that reports its focus row through
// accessibleFocusKey is followed as it repaints). Every list has a row keyboard from the start: Up, Down, Home
// and End walk the rows that are not headings, Return opens the row as a click on it does (rowClicked with no
// part) and the menu keys ask for its menu (rowContextMenuRequested). A screen that needs more (rows that skip
// the focus, a model that paints it) makes a ListKeyFocus of its own, which takes the place of this one. While the list has the focus and the keyboard is in use,
// it carries the kit's focus ring, and every move to another row tells screen readers that the row now has
// the focus, with the row's name, once the row is laid out in view; a row that can be picked
// (ListRowModel::accessibleChecked) and is picked or let go under the keyboard tells its new state.
//
// UI thread only. Layout passes are merged per event-loop turn; queries (rowRect, visibleKeys) lay out first.
#pragma once

#include "app/core/motion/curves.h"
#include "app/core/ui/list/list_text_selection.h"
#include "app/core/ui/list/row_offsets.h"

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"

#include <QtCore/QHash>
#include <QtCore/QMarginsF>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

namespace foundation {
class Clipboard;
}

class ClockAnimation;
class ListKeyFocus;
class ListRowModel;

class VirtualListView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit VirtualListView(QWidget* parent = nullptr);
  ~VirtualListView() override;

  void setModel(ListRowModel* model);
  ListRowModel* model() const { return model_; }
  void setReversed(bool reversed);
  bool isReversed() const { return reversed_; }
  // Space around the rows, in screen terms (left, top, right, bottom).
  void setPadding(const QMarginsF& padding);
  // Rows this far beyond each edge of the viewport are measured ahead of time (not painted).
  void setPreloadDistance(double distance);
  void setClipboard(std::shared_ptr<foundation::Clipboard> clipboard);

  double scrollOffset();
  double maxScrollOffset();
  void jumpToOffset(double offset);
  void animateToOffset(double offset, foundation::Duration duration, Curve curve = easeOutCubic);
  // False when the model has no row with `key`.
  bool jumpTo(const QString& key, double alignment = 0);
  bool animateTo(const QString& key, double alignment, foundation::Duration duration,
                 Curve curve = easeOutCubic);
  // Brings the row to `alignment` (animated when `duration` is above 0) unless it is already wholly in view.
  bool ensureVisible(const QString& key, double alignment = 0,
                     foundation::Duration duration = foundation::Duration::zero());
  bool isAnimating() const;

  // The row's box in the viewport while it is laid out in view; none otherwise.
  std::optional<QRectF> rowRect(const QString& key);
  // The keys of the rows in view, top to bottom.
  QStringList visibleKeys();
  // Runs a pending layout pass now.
  void layoutNow();
  // Completes after the next layout pass (one is scheduled if none is pending).
  foundation::SharedFuture<void> nextLayout();

  // The row the keyboard is on; empty for none.
  const QString& keyboardRow() const { return keyboardRow_; }
  void setKeyboardRow(const QString& key);
  // The row keyboard in use: the list's own, or the one a screen made for it.
  ListKeyFocus* rowKeyboard() const;

  std::optional<ListTextSelection> selection() const { return selection_; }
  void setSelection(std::optional<ListTextSelection> selection);
  // The selected parts of the rows, top to bottom, joined by "\n".
  QString selectedText() const;
  void copySelection();

 signals:
  void layoutDone();
  void scrolled(double offset);
  // The person moved the list: the scroll bar (dragged, clicked, the wheel) or the keys.
  void movedByUser();
  void rowClicked(const QString& key, const QString& part);
  // On the secondary button's press, as the context menus of the rows want it.
  void rowContextMenuRequested(const QString& key, const QString& part, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class ListKeyFocus;
  // A new row keyboard for this list replaces the one before it, so that a key is never handled twice.
  void adoptRowKeyboard(ListKeyFocus* keys);

  struct CachedHeight {
    double width = 0;
    quint64 version = 0;
    double height = 0;
  };
  // The row the view holds on to: its key and where its start edge stood, measured from the near edge
  // (none: the view holds on to offset 0).
  struct Anchor {
    QString key;
    double delta = 0;
  };
  struct RowHit {
    int index = -1;
    QPointF pos;  // in the row
  };

  void connectModel();
  void onRowsInserted(int first, int count);
  void onRowsRemoved(int first, int count);
  void onRowsChanged(int first, int count);
  void onModelReset();
  void forgetGoneHeights();
  void scheduleLayout();
  void repaintRow(const QString& key);
  // Takes the model's focus row when it reports another one than before.
  void followModelFocus();
  // Tells screen readers the keyboard row has the focus, now if it is in view, else after the next layout.
  void announceKeyboardRow();
  // Tells screen readers that the keyboard row was picked or let go since the last layout pass.
  void tellKeyboardRowChecked();
  void invalidateTops() { topsDirty_ = true; }

  double contentWidth() const;
  double viewportExtent() const;
  double startPadding() const;
  double endPadding() const;
  std::optional<double> cachedHeight(const QString& key, int index) const;
  // Measures row `index` unless its cached height is current; true when its height changed.
  bool ensureMeasured(int index);
  void rebuildTops();
  std::pair<int, int> rowsBetween(double from, double to) const;
  double clampOffset(double offset) const;
  void resolveAnchor();
  void captureAnchor();
  void setOffsetAndAnchor(double offset);
  std::optional<double> offsetFor(const QString& key, double alignment);
  bool placeRow(const QString& key, double alignment);
  QRectF rectOf(int index) const;
  std::optional<RowHit> rowAt(QPointF viewportPos) const;
  qint64 readingOrder(int index) const { return reversed_ ? -qint64(index) : qint64(index); }
  std::optional<ListTextSpot> spotOf(const ListTextPoint& point) const;
  std::optional<ListTextPoint> textPointAt(QPointF viewportPos) const;
  void startAnimation(std::function<std::optional<double>()> target, foundation::Duration duration,
                      Curve curve);
  void stopAnimation();
  void syncScrollBar();
  void scrollByScreen(double up);

  QPointer<ListRowModel> model_;
  QList<QMetaObject::Connection> modelConnections_;
  bool reversed_ = false;
  QMarginsF padding_;
  double preload_ = 0;
  std::shared_ptr<foundation::Clipboard> clipboard_;

  // Per row: its height (measured or estimated), whether that is a current measurement, and the start edges
  // (offsets_: from the content start, after the start padding). A measured height moves the edges after it
  // at once; inserted and removed rows mark them dirty, and the next layout builds them again.
  std::vector<double> heights_;
  std::vector<char> measured_;
  RowOffsets offsets_;
  bool topsDirty_ = true;
  QHash<QString, CachedHeight> heightCache_;
  // Heights of rows no longer in the model kept beyond twice the model's rows.
  static constexpr qsizetype kKeptGoneHeights = 500;
  double layoutWidth_ = -1;

  double offset_ = 0;
  double reportedOffset_ = 0;  // the offset the last scrolled() told
  std::optional<Anchor> anchor_;
  int firstVisible_ = 0;
  int lastVisible_ = -1;
  bool layoutScheduled_ = false;
  bool inLayout_ = false;
  bool syncingScrollBar_ = false;
  std::vector<foundation::Completer<void>> layoutWaiters_;

  std::unique_ptr<ClockAnimation> animation_;
  std::unique_ptr<ClockAnimation> retiredAnimation_;
  std::function<std::optional<double>()> animationTarget_;
  std::function<void()> animationFinish_;
  double animationStart_ = 0;

  QString keyboardRow_;
  QPointer<ListKeyFocus> rowKeyboard_;
  QString modelFocus_;  // the model's accessibleFocusKey as last followed
  bool announcePending_ = false;
  // The keyboard row and whether it was picked, as last laid out.
  struct ToldChecked {
    QString key;
    std::optional<bool> checked;
  };
  ToldChecked toldChecked_;

  std::optional<ListTextSelection> selection_;
  std::optional<RowHit> press_;
  QString pressKey_;
  QPoint pressPoint_;
  bool dragging_ = false;
};

}  // namespace halvoren
