// SongSetRowBody: the body of a set entry's row: its main view at full width, or, with a drag handle, less
// 28 px at the end with the handle lying over that end, vertically centred. Used by the item rows only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class SongSetRowBody : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDragReserve = 28;

  SongSetRowBody(QWidget* main, QWidget* handle, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int mainWidth(int width) const;

  QWidget* main_;
  QWidget* handle_;
};

// Wraps `body` in `row`'s layout, inside a SongSetSlidable keyed "song-set-slidable-<id>" when there are
// swipe actions; returns the slidable (null without actions).
class SongSetSlidable;
struct SongSetSwipeAction;
SongSetSlidable* mountSongSetRow(QWidget* row, QWidget* body, QList<SongSetSwipeAction> actions,
                                 qint64 itemId, const QString& groupTag);

}  // namespace halvoren
