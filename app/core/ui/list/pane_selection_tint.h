// PaneSelectionTint: the pane selection tint of a painted master list (VirtualListView rows, painted tiles),
// where no widget per row could run its own fade. It keeps, per list, which row is selected and the fades
// under way, and gives each row the tint's strength 0..1: when the selection moves, the newly selected row's
// tint fades in over 200 ms and the previous one's fades out over 200 ms, both on the list's clock. A change
// while a fade runs goes on from the strength the row has (a row half faded in fades out in 100 ms).
//
//   PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
//   tint_.select(rowKey);                                            // when the detail pane shows another item
//   paintPaneSelection(p, box, tint_.strength(rowKey(i), view), view);  // in the row painter
//
// The keys are the model's own; the callback asks for a key's row to be repainted on every step. Row keys
// let the list repaint only the two rows that change (ListRowModel::rowRepaintRequested); a model whose
// selection covers several rows (a song listed twice) keys the tint by the item and repaints its view. The clock is the one of the view the rows were
// last painted in (strength(key, view) remembers it, or setView): until a row has been painted nothing is on
// screen, so a selection made before then shows at once. No timer runs while nothing fades.
//
// Widget rows use PaneSelectableRow, which fades the same way. UI thread only; the view's clock must outlive
// the tint.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace halvoren {

class ClockAnimation;

// Fills `box` with the pane selection colour at `strength` (nothing at 0).
void paintPaneSelection(QPainter& painter, const QRectF& box, double strength, const QWidget* view);

class PaneSelectionTint {
 public:
  // The fade of the tint, in and out; PaneSelectableRow's too.
  static constexpr foundation::Duration kFade{200};

  explicit PaneSelectionTint(std::function<void(const QString& key)> repaintRow);
  ~PaneSelectionTint();
  PaneSelectionTint(const PaneSelectionTint&) = delete;
  PaneSelectionTint& operator=(const PaneSelectionTint&) = delete;

  // The view whose clock runs the fades.
  void setView(const QWidget* view);
  // None: no row is selected.
  void select(const std::optional<QString>& key);
  const std::optional<QString>& selected() const { return selected_; }

  double strength(const QString& key) const;
  // The same, remembering `view` as the one the rows are painted in.
  double strength(const QString& key, const QWidget* view) const;
  bool isRunning() const;

 private:
  struct Fade {
    QString key;
    std::unique_ptr<ClockAnimation> animation;
  };
  ClockAnimation& fadeOf(const QString& key, double from);
  void dropSettled();

  std::function<void(const QString&)> repaintRow_;
  std::optional<QString> selected_;
  std::vector<Fade> fades_;
  mutable QPointer<QWidget> view_;
};

}  // namespace halvoren
