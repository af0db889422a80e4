#include "app/features/chat/presentation/media_viewer/media_viewer_paging.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

MediaViewerPaging::MediaViewerPaging(qint64 initialMessageId, int initialMediaIndex)
    : initialMessageId_(initialMessageId), initialMediaIndex_(initialMediaIndex) {}

MediaSyncResult MediaViewerPaging::sync(QList<MediaItem> items) {
  items_ = std::move(items);
  const int count = static_cast<int>(items_.size());
  if (!opened_) {
    if (count == 0) return {};
    current_ = initialIndex_ = startIndexOf(items_, initialMessageId_, initialMediaIndex_);
    rememberAnchor(current_);
    visited_.insert(current_);
    if (items_[current_].isVideo()) autoplayIndex_ = current_;
    opened_ = true;
    return {MediaSyncEffect::opened, 0};
  }
  if (count == 0) return {MediaSyncEffect::close, 0};
  const int k = indexOfMedia(items_, anchorMessageId_, anchorMediaIndex_);
  if (k < 0) {
    current_ = std::clamp(current_, 0, count - 1);
    rememberAnchor(current_);
    pendingJump_ = true;
    return {MediaSyncEffect::anchorGone, 0};
  }
  if (k != current_) {
    const int d = k - current_;
    applyShift(d);
    return {MediaSyncEffect::shifted, d};
  }
  return {};
}

void MediaViewerPaging::applyShift(int d) {
  current_ += d;
  initialIndex_ += d;
  if (autoplayIndex_) *autoplayIndex_ += d;
  QSet<int> moved;
  for (int v : std::as_const(visited_)) {
    if (v + d >= 0) moved.insert(v + d);
  }
  visited_ = std::move(moved);
  pendingJump_ = true;
}

bool MediaViewerPaging::onPageChanged(int index) {
  const bool valid = index >= 0 && index < items_.size();
  if (pendingJump_) {
    pendingJump_ = false;
    current_ = index;
    if (valid) rememberAnchor(index);
    return false;
  }
  current_ = index;
  if (valid && items_[index].isVideo() && !visited_.contains(index)) {
    autoplayIndex_ = index;
  } else {
    autoplayIndex_.reset();
  }
  visited_.insert(index);
  if (valid) rememberAnchor(index);
  return true;
}

void MediaViewerPaging::rememberAnchor(int index) {
  if (index < 0 || index >= items_.size()) return;
  anchorMessageId_ = items_[index].messageId;
  anchorMediaIndex_ = items_[index].mediaIndex;
}

void MediaViewerPaging::jumpToCurrent() {
  if (jump_) jump_(current_);
  // A page view that reports the jump as a page change has cleared the flag already; one that was at current
  // reports nothing, and the flag must not outlive the jump either way.
  pendingJump_ = false;
}

std::optional<MediaItem> MediaViewerPaging::currentItem() const {
  if (items_.isEmpty()) return std::nullopt;
  return items_[std::clamp(current_, 0, static_cast<int>(items_.size()) - 1)];
}

ViewerPrefetchRings viewerPrefetchWindow(int count, int index) {
  ViewerPrefetchRings rings;
  if (count < 1) return rings;
  for (int d = 1; d <= 2; ++d) {
    QList<int>& ring = d == 1 ? rings.ring1 : rings.ring2;
    for (int v : {index + d, index - d}) {
      if (v >= 0 && v < count && v != index) ring.append(v);
    }
  }
  return rings;
}

int viewerDecodeEdgeFor(QSizeF screenSize, double devicePixelRatio) {
  const double x = std::max(screenSize.width(), screenSize.height()) * devicePixelRatio * 2;
  if (!std::isfinite(x) || !(x > 0)) return 2560;
  const int edge = static_cast<int>(std::floor(x / 512)) * 512;
  return std::clamp(edge, 512, 2560);
}

QSet<QString> viewerVideoWindowKeys(const QList<MediaItem>& items, int current) {
  QSet<QString> keys;
  if (items.isEmpty()) return keys;
  const int last = static_cast<int>(items.size()) - 1;
  for (int i : {current - 1, current, current + 1}) {
    const MediaItem& item = items[std::clamp(i, 0, last)];
    if (item.isVideo()) keys.insert(viewerItemKey(item));
  }
  return keys;
}

}  // namespace halvoren
