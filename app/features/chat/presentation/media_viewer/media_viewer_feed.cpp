#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"

namespace halvoren {

QCoro::Task<bool> MediaViewerFeed::confirmAndDelete(QPointer<QWidget>, foundation::ProviderContainer*,
                                                    MediaItem) const {
  co_return false;
}

QCoro::Task<> MediaViewerFeed::forward(QPointer<QWidget>, foundation::ProviderContainer*, MediaItem) const {
  co_return;
}

void MediaViewerFeed::loadMore(foundation::ProviderContainer&) const {}

foundation::Provider<MediaViewerFeedSnapshot> makeMediaViewerSnapshotProvider(
    std::shared_ptr<const MediaViewerFeed> feed) {
  return foundation::Provider<MediaViewerFeedSnapshot>::autoDispose(
      QStringLiteral("mediaViewerSnapshotProvider"),
      [feed](foundation::Ref& ref) { return feed->watch(ref); });
}

}  // namespace halvoren
