// MediaViewerPhotoPage: one photo page of the media viewer: the photo decoded within the viewer's decode edge
// in a zoomable view (up to three times the scale that covers the page). While it loads, the item's
// thumbnail fills the page scaled to fit (or a white spinner without one); after a load error the thumbnail
// stays, or the page is empty.
//
//   auto* page = new MediaViewerPhotoPage(item, images, this);
//   page->setOnTap([this] { … });
//   page->isZoomed();          // the drag to dismiss starts only on a photo at its initial scale
//
// Each page is its own zoom state: the viewer keeps a page per item, so the zoom stays with the photo when
// items arrive in front of it. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "app/features/chat/presentation/media_viewer/viewer_images.h"

#include "foundation/async/lifetime.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class Spinner;
class ZoomablePhotoView;

class MediaViewerPhotoPage : public QWidget {
  Q_OBJECT

 public:
  MediaViewerPhotoPage(MediaItem item, std::shared_ptr<ViewerImages> images, QWidget* parent = nullptr);

  const MediaItem& item() const { return item_; }
  bool isZoomed() const;
  bool isLoaded() const { return view_ != nullptr; }
  bool hasFailed() const { return failed_; }
  ZoomablePhotoView* photoView() const { return view_; }
  void setOnTap(std::function<void()> onTap);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> load();
  QCoro::Task<> loadStandIn();
  void placeChildren();

  MediaItem item_;
  std::shared_ptr<ViewerImages> images_;
  std::function<void()> onTap_;
  QImage standIn_;
  ZoomablePhotoView* view_ = nullptr;
  Spinner* spinner_ = nullptr;
  bool failed_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
