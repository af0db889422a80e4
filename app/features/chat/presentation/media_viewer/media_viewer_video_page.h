// MediaViewerVideoPage: one video page of the media viewer. It shows the video's poster (scaled to fit), the
// round play glyph and the duration chip; where the platform plays video it plays the item through the
// viewer's ViewerVideoControllerHost and hides its chrome 3 s after playback starts (VideoChromeController),
// and where it does not, the text the viewer passes stands under the glyph; a video that cannot be played
// (no player could be prepared, or its stream broke while it played) says so there.
//
//   auto* page = new MediaViewerVideoPage(item, host, images, {.unavailableText = text}, this);
//   page->setCurrent(true, /*autoplay*/ true);   // a current page that may start by itself plays
//   page->togglePlayback();                      // Space
//   page->setDragging(true);                     // a drag to dismiss pauses it
//
// The player belongs to the host, not to the page. UI thread only; the widget clock drives the chrome.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "app/features/chat/presentation/media_viewer/viewer_images.h"
#include "app/features/chat/presentation/media_viewer/viewer_video_controller_host.h"

#include "foundation/async/lifetime.h"

#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <memory>

namespace halvoren {

class VideoChromeController;

struct VideoPageOptions {
  QString unavailableText;
  // Shown in the same place once playing was asked and failed: no player could be prepared, or the stream
  // broke after it had loaded.
  QString cannotPlayText;
  // In its place when the video needs the media token and is larger than the member's video limit.
  QString tooLargeText;
  std::any handoff;  // from a chat video bubble, for the page the viewer opened on; not read here
  std::function<void(bool visible)> onChromeVisibilityChanged;
  std::function<void(bool zoomed)> onZoomChanged;
};

class MediaViewerVideoPage : public QWidget {
  Q_OBJECT

 public:
  MediaViewerVideoPage(MediaItem item, ViewerVideoControllerHost* host, std::shared_ptr<ViewerImages> images,
                       VideoPageOptions options, QWidget* parent = nullptr);
  ~MediaViewerVideoPage() override;

  const MediaItem& item() const { return item_; }
  void setCurrent(bool current, bool autoplay);
  void setDragging(bool dragging);
  void togglePlayback();
  void play();
  void pause();

  bool isCurrent() const { return current_; }
  bool isPlaying() const { return playing_; }
  bool isChromeVisible() const;
  // The controls shown again, as a tap on the playing video brings them, for 3 s.
  void showChrome();
  bool showsUnavailableText() const;
  // The text under the glyph, if any: the platform's notice, or that this video cannot be played.
  QString shownText() const;
  bool hasFailed() const { return failed_; }
  bool hasPoster() const { return !poster_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCoro::Task<> loadPoster();
  QCoro::Task<> startPlaying();
  void attach(std::shared_ptr<foundation::VideoPlayer> player);
  void mirror();

  MediaItem item_;
  ViewerVideoControllerHost* host_;
  std::shared_ptr<ViewerImages> images_;
  VideoPageOptions options_;
  std::unique_ptr<VideoChromeController> chrome_;
  std::shared_ptr<foundation::VideoPlayer> player_;
  QWidget* surface_ = nullptr;
  QImage poster_;
  bool current_ = false;
  bool playing_ = false;
  bool starting_ = false;
  bool failed_ = false;
  bool tooLarge_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
