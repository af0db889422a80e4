// PostMediaTile: one photo or video of a channel post — the picture cropped to fill a rounded box (a video
// shows its poster, or a plain box, with a play glyph in the middle), and in the editor a small round remove
// badge at the top right corner.
//
//   auto* tile = new PostMediaTile(item, QSize(72, 72), this);
//   tile->setOnRemove([this, i] { removeMedia(i); });        // shows the badge
//
// A photo is decoded once from its bytes (or its file). Keys: the caller names the tile; its badge is the
// tile's name + "-remove". UI thread only.
#pragma once

#include "app/features/chat/outbox/pending_media.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class TapTarget;

class PostMediaTile : public QWidget {
  Q_OBJECT

 public:
  PostMediaTile(const PendingMedia& item, QSize size, QWidget* parent = nullptr);

  void setOnRemove(std::function<void()> onRemove);
  // The picture's aspect (height / width), when known.
  std::optional<double> aspect() const;
  bool isVideo() const { return video_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool video_;
  QImage image_;
  TapTarget* remove_ = nullptr;
};

}  // namespace halvoren
