// VideoPreviewHost and VideoPreviewBody: the file preview's body for a downloaded video.
//
//   auto* body = new VideoPreviewBody(host, file.path(), [this] { showFileCard(); }, this);
//
// UI thread only.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class Spinner;

// VideoPreviewHost: prepares a video player page for a local file, or yields none when it cannot play it (no
// player on this platform, or one that refuses the file). The page is made a child of `parent`, and none is
// made when `parent` went away meanwhile. The body keeps the host as long as it shows the page.
class VideoPreviewHost {
 public:
  virtual ~VideoPreviewHost() = default;
  virtual QCoro::Task<QWidget*> ensure(QString path, QWidget* parent) = 0;
};

// VideoPreviewBody: the file preview's body for a downloaded video: black with a spinner until the host has
// a player page, then that page; a file the host cannot play calls onRendererFailed (the preview falls back
// to its file card). Nothing happens after the body is gone. UI thread only.
class VideoPreviewBody : public QWidget {
  Q_OBJECT

 public:
  VideoPreviewBody(std::shared_ptr<VideoPreviewHost> host, QString path,
                   std::function<void()> onRendererFailed, QWidget* parent = nullptr);
  ~VideoPreviewBody() override;

  bool isLoading() const { return loading_; }
  QWidget* page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> open();

  std::shared_ptr<VideoPreviewHost> host_;
  QString path_;
  std::function<void()> onRendererFailed_;
  bool loading_ = true;
  QWidget* page_ = nullptr;
  Spinner* spinner_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
