// SongSetSlidable: a set entry's row with swipe actions. Dragging the row toward its start slides a pane of
// actions in from its end, as a drawer; the pane covers at most half of the row. Let go past half of the
// pane, it stays open, else it closes. Each action shows a glyph above its label, takes an equal share of
// the pane and closes the pane when pressed. Scrolling the list around the row closes an open pane; opening
// one row's pane leaves the others as they are.
//
//   auto* slidable = new SongSetSlidable(row, {{Glyph::key, u"Key"_s, accent, onKey}}, this);
//   slidable->setObjectName(u"song-set-slidable-"_s + QString::number(item.id));
//
// An action's key is "song-set-slidable-action-" followed by its index. The group tag is kept for the
// callers that pass one; nothing groups the rows. UI thread only; owns the row and the actions.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class TapTarget;

struct SongSetSwipeAction {
  char32_t glyph = 0;
  QString label;
  std::function<QColor(const QWidget*)> background;
  std::function<void()> onPressed;
};

class SongSetSlidable : public QWidget {
  Q_OBJECT

 public:
  SongSetSlidable(QWidget* content, QList<SongSetSwipeAction> actions, QString groupTag = {},
                  QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  const QString& groupTag() const { return groupTag_; }
  int actionCount() const { return actions_.size(); }
  QWidget* actionButton(int index) const;

  // The pane's full width: half of the row.
  double paneWidth() const;
  // How far the row is moved aside now.
  double offset() const { return offset_; }
  bool isOpen() const { return open_; }
  void open();
  void close();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void watch(QWidget* widget);
  void setOffset(double offset);
  void relayout();
  void followScrolling();

  QWidget* content_;
  QList<SongSetSwipeAction> actions_;
  QList<TapTarget*> buttons_;
  QString groupTag_;
  double offset_ = 0;
  bool open_ = false;
  std::optional<QPointF> pressAt_;
  double pressOffset_ = 0;
  bool swiping_ = false;
  bool followingScroll_ = false;
};

}  // namespace halvoren
