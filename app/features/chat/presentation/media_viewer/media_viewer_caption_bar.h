// MediaViewerCaptionBar: the caption of the current item along the bottom of the media viewer, white on a
// gradient that darkens to black at 60 %. Collapsed it shows at most 3 lines (at most 200 px) ending in an
// ellipsis; a tap shows all of it, scrollable, up to 40 % of the screen's height; another tap collapses it.
// Each item starts collapsed. Hidden when the item has no caption.
//
//   captionBar->setItem(paging.currentItem(), screenHeight);
//
// The text is keyed "viewerCaptionText"; the bar "cap-<messageId>-<mediaIndex>". UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QScrollArea;

namespace halvoren {

class KitLabel;

class MediaViewerCaptionBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCollapsedLines = 3;
  static constexpr int kCollapsedMaxHeight = 200;

  explicit MediaViewerCaptionBar(QWidget* parent = nullptr);

  void setItem(const std::optional<MediaItem>& item, int screenHeight);
  bool isExpanded() const { return expanded_; }
  void toggle();
  int preferredHeight(int width) const;

 signals:
  // The height it wants changed: the viewer lays it out again.
  void toggled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutText();

  QString key_;
  QString caption_;
  bool isVideo_ = false;
  bool expanded_ = false;
  int screenHeight_ = 800;
  KitLabel* collapsed_;
  QScrollArea* scroll_;
  QLabel* full_;
};

}  // namespace halvoren
