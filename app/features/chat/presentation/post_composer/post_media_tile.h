// PostMediaTile: one photo or video of a channel post — the picture cropped to fill a rounded box (a video
// shows its poster, or a plain box, with a play glyph in the middle), and in the editor a small round remove
// badge at the top right corner.
//
//   auto* tile = new PostMediaTile(item, QSize(72, 72), container.read(imageWorkersProvider), this);
//   tile->setOnRemove([this, i] { removeMedia(i); });        // shows the badge
//
// A photo (or a video's poster) is decoded once, from its bytes or its file, on `workers` and only as large
// as the tile needs; until it arrives (and without workers) the tile is a plain box. Keys: the caller names
// the tile; its badge is the tile's name + "-remove". UI thread only.
#pragma once

#include "app/features/chat/application/outbox/pending_media.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

namespace foundation {
class WorkerPool;
}  // namespace foundation

class TapTarget;

class PostMediaTile : public QWidget {
  Q_OBJECT

 public:
  PostMediaTile(const PendingMedia& item, QSize size, std::shared_ptr<foundation::WorkerPool> workers,
                QWidget* parent = nullptr);

  void setOnRemove(std::function<void()> onRemove);
  // Called once the picture has been decoded (its aspect is known from then on).
  void setOnPicture(std::function<void()> onPicture) { onPicture_ = std::move(onPicture); }
  // The picture's aspect (height / width), when known.
  std::optional<double> aspect() const;
  bool isVideo() const { return video_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool video_;
  QImage image_;
  std::function<void()> onPicture_;
  TapTarget* remove_ = nullptr;
};

}  // namespace halvoren
