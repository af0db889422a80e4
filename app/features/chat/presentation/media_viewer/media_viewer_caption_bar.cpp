#include "app/features/chat/presentation/media_viewer/media_viewer_caption_bar.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {
constexpr int kCaptionPadding = 12;
constexpr int kVideoBottomPadding = 60;
constexpr double kExpandedShare = 0.4;
}  // namespace

MediaViewerCaptionBar::MediaViewerCaptionBar(QWidget* parent) : QWidget(parent) {
  collapsed_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget*) { return QColor(Qt::white); }, this);
  collapsed_->setObjectName(QStringLiteral("viewerCaptionText"));
  collapsed_->setMaxLines(kCollapsedLines);
  collapsed_->setAttribute(Qt::WA_TransparentForMouseEvents);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  full_ = new QLabel;
  full_->setObjectName(QStringLiteral("viewerCaptionFull"));
  // The sender's text, shown as it was written: in rich text, markup such as <img src="file://host/…">
  // would make the client fetch what the sender names.
  full_->setTextFormat(Qt::PlainText);
  full_->setWordWrap(true);
  full_->setFont(kitFont(this, TextStyles::body));
  full_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  full_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setScrollPageWidget(scroll_, full_);
  scroll_->hide();
  hide();
}

void MediaViewerCaptionBar::setItem(const std::optional<MediaItem>& item, int screenHeight) {
  screenHeight_ = screenHeight;
  const QString key =
      item ? QStringLiteral("cap-%1-%2").arg(item->messageId).arg(item->mediaIndex) : QString();
  if (key != key_) expanded_ = false;  // each item starts collapsed
  key_ = key;
  setObjectName(key);
  caption_ = item ? item->caption : QString();
  isVideo_ = item && item->isVideo();
  collapsed_->setText(caption_);
  full_->setText(caption_);
  setVisible(!caption_.isEmpty());
  layoutText();
}

void MediaViewerCaptionBar::toggle() {
  expanded_ = !expanded_;
  layoutText();
  emit toggled();
}

int MediaViewerCaptionBar::preferredHeight(int width) const {
  const int textWidth = std::max(1, width - 2 * kCaptionPadding);
  const int bottom = isVideo_ ? kVideoBottomPadding : kCaptionPadding;
  int text = 0;
  if (expanded_) {
    const int natural = full_->heightForWidth(textWidth);
    text = std::min(natural, static_cast<int>(screenHeight_ * kExpandedShare));
  } else {
    text = std::min(collapsed_->heightForWidth(textWidth), kCollapsedMaxHeight);
  }
  return kCaptionPadding + text + bottom;
}

void MediaViewerCaptionBar::layoutText() {
  const int bottom = isVideo_ ? kVideoBottomPadding : kCaptionPadding;
  const QRect area = rect().adjusted(kCaptionPadding, kCaptionPadding, -kCaptionPadding, -bottom);
  collapsed_->setVisible(!expanded_);
  scroll_->setVisible(expanded_);
  collapsed_->setGeometry(area);
  scroll_->setGeometry(area);
}

void MediaViewerCaptionBar::resizeEvent(QResizeEvent*) { layoutText(); }

void MediaViewerCaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

void MediaViewerCaptionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0, 0, 0, 0));
  g.setColorAt(1, QColor(0, 0, 0, 153));  // black at 60 %
  p.fillRect(rect(), g);
}

}  // namespace halvoren
