// The rows of a song set's entries on the set screen. SongSetItemRow draws a song: its number among the
// set's songs, the title block (SongSetItemTitle), the key pill (SongSetKeyPill), a chevron when it opens,
// and, in a set being edited, the drag handle (SongSetDragHandle) and swipe actions ("Key", "Remove from the
// set"). The rows only report: the set screen decides what a tap, the key action, removal or a drag does.
//
//   SongSetItemRowOptions o;
//   o.ordinal = 2;
//   o.onOpen = [this, index] { openViewer(index); };
//   o.onKey = [this, item] { openKeySheet(item); };       // also the row's long press (right click)
//   o.onRemove = [this, item] { remove(item); };
//   o.dragIndex = listIndex;                              // only while the set can be edited
//   auto* row = new SongSetItemRow(item, o, this);
//   connect(row->dragHandle(), &SongSetDragHandle::dragStarted, this, &SetScreen::beginReorder);
//
// Make a row with its parent: its texts follow the parent's language. Keys: "song-set-item-<id>" (the row), "song-set-key-pill-<id>", "song-set-drag-<id>",
// "song-set-slidable-<id>" (with swipe actions). UI thread only.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenFormRow;
class KitLabel;
class SongSetSlidable;

// The title of a song entry ("Song unavailable" when it was removed from the songbook) and the line under
// it: the removal note, the origin line ("Original G · +2", in the accent colour) when the set moved the
// key, else the authors.
class SongSetItemTitle : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetItemTitle(const SongSetItem& item, QWidget* parent = nullptr);

  QString title() const;
  QString subtitle() const;  // empty when none is drawn
  bool subtitleIsOrigin() const { return origin_; }

 private:
  KitLabel* title_;
  KitLabel* subtitle_ = nullptr;
  bool origin_ = false;
};

// The set's key of a song (else the arrangement's, else "—"), tinted with the accent when the set changed it.
class SongSetKeyPill : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetKeyPill(const SongSetItem& item, QWidget* parent = nullptr);

  static QString textOf(const SongSetItem& item);
  QString text() const { return text_; }
  bool tinted() const { return tinted_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool tinted_ = false;
};

// A 44 × 44 target that starts a reorder drag of its list index as soon as the pointer goes down on it (no
// long press), then reports the pointer's moves and its release in global coordinates; a plain tap does
// nothing more than a drag that ends where it began.
class SongSetDragHandle : public QWidget {
  Q_OBJECT

 public:
  SongSetDragHandle(int index, const QString& label, QWidget* parent = nullptr);

  int index() const { return index_; }
  bool dragging() const { return dragging_; }

 signals:
  void dragStarted(int index, QPointF globalPos);
  void dragMoved(int index, QPointF globalPos);
  void dragEnded(int index, QPointF globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  bool dragging_ = false;
};

struct SongSetItemRowOptions {
  std::optional<int> ordinal;  // the entry's number among the set's songs, from 1; else its position
  std::function<void()> onOpen;
  std::function<void()> onKey;
  std::function<void()> onRemove;
  std::optional<int> dragIndex;  // the entry's index in the reorderable list, only while editing
  QString groupTag;
};

class SongSetItemRow : public QWidget {
  Q_OBJECT

 public:
  SongSetItemRow(SongSetItem item, SongSetItemRowOptions options, QWidget* parent = nullptr);

  const SongSetItem& item() const { return item_; }
  QString positionText() const;
  bool showsChevron() const;
  HalvorenFormRow* formRow() const { return formRow_; }
  SongSetItemTitle* titleBlock() const { return title_; }
  SongSetKeyPill* keyPill() const { return pill_; }
  SongSetDragHandle* dragHandle() const { return handle_; }
  SongSetSlidable* slidable() const { return slidable_; }

 private:
  SongSetItem item_;
  SongSetItemRowOptions options_;
  HalvorenFormRow* formRow_ = nullptr;
  SongSetItemTitle* title_ = nullptr;
  SongSetKeyPill* pill_ = nullptr;
  SongSetDragHandle* handle_ = nullptr;
  SongSetSlidable* slidable_ = nullptr;
};

}  // namespace halvoren
