#include "app/features/chat/presentation/media_viewer/media_viewer_paging.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

MediaItem pagingPhoto(qint64 messageId, int mediaIndex = 0) {
  return MediaItem{.kind = MediaItemKind::image,
                   .messageId = messageId,
                   .mediaIndex = mediaIndex,
                   .url = QStringLiteral("u")};
}

MediaItem pagingVideo(qint64 messageId) {
  return MediaItem{
      .kind = MediaItemKind::video, .messageId = messageId, .mediaIndex = 0, .url = QStringLiteral("v")};
}

// Photos of the messages first..last, one each, in order.
QList<MediaItem> pagingPhotos(qint64 first, qint64 last) {
  QList<MediaItem> items;
  for (qint64 id = first; id <= last; ++id) items.append(pagingPhoto(id));
  return items;
}

TEST(MediaViewerPagingTest, OpensOnTheItemOfTheArgumentsOrOnTheFirstWhenItIsNotThere) {
  MediaViewerPaging paging(12, 0);
  EXPECT_EQ(paging.sync({}), MediaSyncResult{});
  EXPECT_FALSE(paging.isOpened());
  EXPECT_EQ(paging.sync(pagingPhotos(10, 14)), (MediaSyncResult{MediaSyncEffect::opened, 0}));
  EXPECT_EQ(paging.current(), 2);
  EXPECT_EQ(paging.initialIndex(), 2);
  EXPECT_EQ(paging.visited(), QSet<int>{2});
  EXPECT_FALSE(paging.autoplayIndex());

  MediaViewerPaging missing(99, 3);
  missing.sync(pagingPhotos(10, 14));
  EXPECT_EQ(missing.current(), 0);
}

TEST(MediaViewerPagingTest, FiveOlderItemsAtTheFrontShiftTheViewFromTwoToSevenWithoutPageSideEffects) {
  MediaViewerPaging paging(12, 0);
  QList<MediaItem> items = pagingPhotos(10, 14);
  items[4] = pagingVideo(14);
  paging.sync(items);
  ASSERT_TRUE(paging.onPageChanged(4));  // the video is seen once
  ASSERT_TRUE(paging.onPageChanged(2));
  QList<int> jumps;
  paging.setJump([&](int index) {
    jumps.append(index);
    // The page view reports the jump as a page change.
    EXPECT_FALSE(paging.onPageChanged(index));
  });

  QList<MediaItem> grown = pagingPhotos(5, 9) + items;
  const MediaSyncResult result = paging.sync(grown);
  EXPECT_EQ(result, (MediaSyncResult{MediaSyncEffect::shifted, 5}));
  EXPECT_EQ(paging.current(), 7);
  EXPECT_EQ(paging.initialIndex(), 7);
  EXPECT_TRUE(paging.hasPendingJump());
  EXPECT_EQ(paging.visited(), (QSet<int>{7, 9}));

  paging.jumpToCurrent();
  EXPECT_EQ(jumps, QList<int>{7});
  EXPECT_FALSE(paging.hasPendingJump());
  EXPECT_EQ(paging.currentItem()->messageId, 12);
  // The video seen before the shift keeps counting as seen at its new index.
  EXPECT_TRUE(paging.onPageChanged(9));
  EXPECT_FALSE(paging.autoplayIndex());
  EXPECT_EQ(paging.sync(grown), MediaSyncResult{});
}

TEST(MediaViewerPagingTest, DeletingItemsMovesToANeighbourOrCloses) {
  MediaViewerPaging paging(14, 0);
  paging.sync(pagingPhotos(10, 14));
  EXPECT_EQ(paging.current(), 4);
  EXPECT_EQ(paging.sync(pagingPhotos(10, 13)), (MediaSyncResult{MediaSyncEffect::anchorGone, 0}));
  EXPECT_EQ(paging.current(), 3);
  EXPECT_EQ(paging.anchorMessageId(), 13);
  EXPECT_TRUE(paging.hasPendingJump());
  paging.jumpToCurrent();
  EXPECT_FALSE(paging.hasPendingJump());

  // An album message removed whole: every item of it leaves, the view moves to what is now at its place.
  MediaViewerPaging album(20, 1);
  album.sync({pagingPhoto(19), pagingPhoto(20, 0), pagingPhoto(20, 1), pagingPhoto(21)});
  EXPECT_EQ(album.sync({pagingPhoto(19), pagingPhoto(21)}).effect, MediaSyncEffect::anchorGone);
  EXPECT_EQ(album.currentItem()->messageId, 21);

  MediaViewerPaging only(1, 0);
  only.sync({pagingPhoto(1)});
  EXPECT_EQ(only.sync({}), (MediaSyncResult{MediaSyncEffect::close, 0}));
}

TEST(MediaViewerPagingTest, AVideoStartsByItselfOnlyTheFirstTimeItsPageShows) {
  MediaViewerPaging paging(1, 0);
  paging.sync({pagingVideo(1), pagingPhoto(2), pagingVideo(3)});
  EXPECT_EQ(paging.autoplayIndex(), 0);
  EXPECT_TRUE(paging.onPageChanged(1));
  EXPECT_FALSE(paging.autoplayIndex());
  EXPECT_TRUE(paging.onPageChanged(2));
  EXPECT_EQ(paging.autoplayIndex(), 2);
  EXPECT_TRUE(paging.onPageChanged(1));
  EXPECT_TRUE(paging.onPageChanged(2));
  EXPECT_FALSE(paging.autoplayIndex()) << "a video page reached a second time started by itself";
  EXPECT_TRUE(paging.onPageChanged(0));
  EXPECT_FALSE(paging.autoplayIndex());
}

TEST(MediaViewerPagingTest, PrefetchRings) {
  struct Case {
    int count;
    int index;
    QList<int> ring1;
    QList<int> ring2;
  };
  const std::vector<Case> cases = {
      {0, 0, {}, {}},          {1, 0, {}, {}},    {2, 0, {1}, {}},
      {10, 3, {4, 2}, {5, 1}}, {10, 9, {8}, {7}}, {10, 0, {1}, {2}},
  };
  for (const Case& c : cases) {
    const ViewerPrefetchRings rings = viewerPrefetchWindow(c.count, c.index);
    EXPECT_EQ(rings.ring1, c.ring1) << c.index << " of " << c.count;
    EXPECT_EQ(rings.ring2, c.ring2) << c.index << " of " << c.count;
  }
}

TEST(MediaViewerPagingTest, DecodeEdgeFollowsTheScreen) {
  struct Case {
    QSizeF size;
    double ratio;
    int edge;
  };
  const std::vector<Case> cases = {
      {{1280, 800}, 1.0, 2560}, {{800, 600}, 1.0, 1536}, {{200, 100}, 1.0, 512},
      {{0, 0}, 1.0, 2560},      {{700, 800}, 1.5, 2048}, {{300, 200}, 2.0, 1024},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewerDecodeEdgeFor(c.size, c.ratio), c.edge) << c.size.width() << "x" << c.size.height();
  }
  EXPECT_EQ(viewerDecodeEdgeFor({1280, 800}, std::numeric_limits<double>::quiet_NaN()), 2560);
}

TEST(MediaViewerPagingTest, TheVideoWindowIsTheCurrentPageAndItsTwoNeighbours) {
  const QList<MediaItem> items = {pagingVideo(1), pagingVideo(2), pagingPhoto(3), pagingVideo(4),
                                  pagingVideo(5), pagingVideo(6), pagingVideo(7)};
  EXPECT_EQ(viewerVideoWindowKeys(items, 4),
            (QSet<QString>{QStringLiteral("4:0"), QStringLiteral("5:0"), QStringLiteral("6:0")}));
  EXPECT_EQ(viewerVideoWindowKeys(items, 0), (QSet<QString>{QStringLiteral("1:0"), QStringLiteral("2:0")}));
  EXPECT_TRUE(viewerVideoWindowKeys({}, 0).isEmpty());
}

}  // namespace
}  // namespace halvoren
