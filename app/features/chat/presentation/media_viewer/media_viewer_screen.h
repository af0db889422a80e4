// MediaViewerScreen: the full-screen viewer every photo and video of the client opens into. One item per page
// over a black backdrop; pages change with a horizontal swipe or the arrow keys; photos zoom; a vertical drag
// or Escape dismisses; the top bar offers save, share and, by feed, forward, delete and show in chat.
//
//   auto* viewer = new MediaViewerScreen(container, args, services);   // built by the viewer routes
//
// What it shows comes from the feed of its arguments (watched in the container); MediaViewerPaging keeps it
// on the same item as the feed changes, the prefetcher and the neighbour pages warm what a swipe shows next,
// and the video host owns the players; all are disposed with the screen. It closes by popping its route (when
// the router can pop). A reader hears it as the pane "Photos and videos". Keys: "media-viewer", "media-viewer-page-<index>" on the page shown. UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview/file_preview_system.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_paging.h"
#include "app/features/chat/presentation/media_viewer/viewer_video_controller_host.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class CacheManager;
class DragToDismiss;
class ImageLoader;
class MediaViewerActions;
class MediaViewerCaptionBar;
class MediaViewerTopBar;
class ViewerImages;
class ViewerPrefetcher;

struct MediaViewerServices {
  std::shared_ptr<CacheManager> cacheManager;  // may be null
  std::shared_ptr<ImageLoader> imageLoader;
  ViewerVideoHostConfig video;                // no player factory: videos show their poster and a notice
  std::shared_ptr<FilePreviewSystem> system;  // save dialog and share menu; none: the desktop's
  std::function<void()> onClose;              // none: pop the route
};

class MediaViewerScreen : public QWidget {
  Q_OBJECT

 public:
  MediaViewerScreen(foundation::ProviderContainer& container, MediaViewerArgs args,
                    MediaViewerServices services, QWidget* parent = nullptr);
  ~MediaViewerScreen() override;

  const MediaViewerPaging& paging() const { return paging_; }
  const MediaViewerFeedSnapshot& snapshot() const { return snapshot_; }
  MediaViewerTopBar* topBar() const { return topBar_; }
  MediaViewerCaptionBar* captionBar() const { return caption_; }
  QWidget* currentPage() const;
  ViewerVideoControllerHost& videoHost() { return *videoHost_; }
  bool isChromeShown() const;
  double dismissProgress() const { return dismissProgress_; }

  void goToPage(int index);
  void close();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onSnapshot(const MediaViewerFeedSnapshot& snapshot);
  void applySync(MediaSyncResult result);
  void afterFrame(std::function<void()> step);
  void pageChanged(int index);
  void showPages();
  QWidget* pageFor(int index);
  void dropFarPages();
  void loadMoreCheck();
  void neighbourPrefetch();
  void retainVideoWindow();
  void updateChrome();
  void updateTopBar();
  void layoutChrome();
  bool currentPageZoomed() const;
  void runSave();
  void runDelete();
  void runForward();
  void runShowInChat();
  QCoro::Task<> saveCurrent(MediaItem item);
  QCoro::Task<> deleteCurrent(MediaItem item);
  QCoro::Task<> forwardCurrent(MediaItem item);

  foundation::ProviderContainer& container_;
  MediaViewerArgs args_;
  MediaViewerServices services_;
  foundation::ConsumerScope scope_;
  MediaViewerPaging paging_;
  MediaViewerFeedSnapshot snapshot_;
  std::unique_ptr<ViewerVideoControllerHost> videoHost_;
  std::unique_ptr<ViewerPrefetcher> prefetcher_;
  std::unique_ptr<MediaViewerActions> actions_;
  std::shared_ptr<ViewerImages> images_;
  QWidget* stage_;
  DragToDismiss* drag_;
  MediaViewerTopBar* topBar_;
  MediaViewerCaptionBar* caption_;
  QHash<QString, QWidget*> pages_;  // by item key, so a page (and its zoom) follows its item
  bool chromeVisible_ = true;
  bool dragging_ = false;
  bool videoZoomed_ = false;
  double dismissProgress_ = 0;
  bool saving_ = false;
  bool deleting_ = false;
  bool forwarding_ = false;
  bool closed_ = false;
  std::optional<QPointF> swipeFrom_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
