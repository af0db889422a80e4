#include "app/features/chat/presentation/file_preview/video_preview_body.h"

#include "app/core/ui/common/spinner.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>

namespace halvoren {

VideoPreviewBody::VideoPreviewBody(std::shared_ptr<VideoPreviewHost> host, QString path,
                                   std::function<void()> onRendererFailed, QWidget* parent)
    : QWidget(parent),
      host_(std::move(host)),
      path_(std::move(path)),
      onRendererFailed_(std::move(onRendererFailed)),
      spinner_(new Spinner(this)) {
  setObjectName(QStringLiteral("video-preview"));
  spinner_->setStyle(Qt::white, 2.5);
  foundation::spawn(open(), QStringLiteral("[VideoPreview]"));
}

VideoPreviewBody::~VideoPreviewBody() {
  lifetime_.end();
  // The page plays through the host's player: it goes first, while the host still holds it.
  delete page_;
}

QCoro::Task<> VideoPreviewBody::open() {
  auto alive = lifetime_.token();
  std::shared_ptr<VideoPreviewHost> host = host_;
  QWidget* page = nullptr;
  if (host) page = co_await host->ensure(path_, this);
  if (!alive) co_return;
  if (!page) {
    if (onRendererFailed_) onRendererFailed_();
    co_return;
  }
  page_ = page;
  loading_ = false;
  spinner_->hide();
  page_->setGeometry(rect());
  page_->show();
}

void VideoPreviewBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  spinner_->setGeometry(width() / 2 - 14, height() / 2 - 14, 28, 28);
  if (page_) page_->setGeometry(rect());
}

void VideoPreviewBody::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

}  // namespace halvoren
