// MediaViewerPaging: keeps the media viewer on the same item while its feed changes underneath it (older
// messages arriving at the front, a deleted message taking its items away, a tab appending a page), decides
// which video page may start by itself, and tells the screen what to do after each change.
//
//   MediaViewerPaging paging(args.messageId, args.mediaIndex);
//   MediaSyncResult r = paging.sync(snapshot.items);      // on every feed change
//   if (r.effect == MediaSyncEffect::shifted) rekeyZoom(r.shift), paging.jumpToCurrent();
//   if (paging.onPageChanged(index)) …                     // false: the change only finished a jump
//
// The page view is the screen's; the paging only says where it must be (current) and whether it must be
// moved there without side effects (pendingJump). Also the prefetch window around a page and the edge photos
// are decoded within. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QSizeF>

#include <functional>
#include <optional>

namespace halvoren {

enum class MediaSyncEffect { none, opened, close, anchorGone, shifted };

struct MediaSyncResult {
  MediaSyncEffect effect = MediaSyncEffect::none;
  int shift = 0;  // only for shifted
  bool operator==(const MediaSyncResult&) const = default;
};

class MediaViewerPaging {
 public:
  MediaViewerPaging(qint64 initialMessageId, int initialMediaIndex);

  MediaSyncResult sync(QList<MediaItem> items);
  // False when the change only finished a compensation jump (then it has no side effects).
  bool onPageChanged(int index);
  void rememberAnchor(int index);
  // Moves the page view to `current` without animation through the jump callback; clears pendingJump always.
  void jumpToCurrent();
  // The page view's move without animation; absent while no page view is attached.
  void setJump(std::function<void(int index)> jump) { jump_ = std::move(jump); }

  std::optional<MediaItem> currentItem() const;
  const QList<MediaItem>& items() const { return items_; }
  int current() const { return current_; }
  int initialIndex() const { return initialIndex_; }
  bool isOpened() const { return opened_; }
  bool hasPendingJump() const { return pendingJump_; }
  std::optional<int> autoplayIndex() const { return autoplayIndex_; }
  const QSet<int>& visited() const { return visited_; }
  qint64 anchorMessageId() const { return anchorMessageId_; }
  int anchorMediaIndex() const { return anchorMediaIndex_; }

 private:
  void applyShift(int d);

  qint64 initialMessageId_;
  int initialMediaIndex_;
  int current_ = 0;
  int initialIndex_ = 0;
  QList<MediaItem> items_;
  bool opened_ = false;
  qint64 anchorMessageId_ = 0;
  int anchorMediaIndex_ = 0;
  bool pendingJump_ = false;
  QSet<int> visited_;
  std::optional<int> autoplayIndex_;
  std::function<void(int)> jump_;
};

struct ViewerPrefetchRings {
  QList<int> ring1;
  QList<int> ring2;
  bool operator==(const ViewerPrefetchRings&) const = default;
};

// Ring d (d = 1, 2): index + d, then index - d, each kept only within 0..count-1; both empty when count < 1.
ViewerPrefetchRings viewerPrefetchWindow(int count, int index);

// The edge of the square a viewer photo is decoded within: twice the screen's longer side in device pixels,
// taken down to a multiple of 512, between 512 and 2560 (2560 when unknown).
int viewerDecodeEdgeFor(QSizeF screenSize, double devicePixelRatio);

// The keys of the video items at current - 1, current and current + 1 (each clamped into the list).
QSet<QString> viewerVideoWindowKeys(const QList<MediaItem>& items, int current);

}  // namespace halvoren
