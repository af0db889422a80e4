// MediaViewerFeed: where the media viewer's pages come from. Watched inside the provider container, a feed
// gives a snapshot of items and says whether more can be loaded; it also knows which chat actions the viewer
// offers for its items and how they run.
//
//   class MyFeed : public MediaViewerFeed {
//     MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override { … ref.watch(…) … }
//   };
//   auto provider = makeMediaViewerSnapshotProvider(feed);
//   scope_.watch(provider, [this](const MediaViewerFeedSnapshot& s) { render(s); });   // again on changes
//
// watch never throws: a controller without a value gives no items. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class MediaViewerFeed {
 public:
  virtual ~MediaViewerFeed() = default;

  virtual MediaViewerFeedSnapshot watch(foundation::Ref& ref) const = 0;
  // Asks and deletes the item's whole message; true when it was deleted. By default nothing is asked.
  virtual QCoro::Task<bool> confirmAndDelete(QPointer<QWidget> context,
                                             foundation::ProviderContainer* container, MediaItem item) const;
  // Forwards the item's message; nothing by default.
  virtual QCoro::Task<> forward(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                MediaItem item) const;
  // Asks the feed's controller for more items without waiting; nothing by default.
  virtual void loadMore(foundation::ProviderContainer& container) const;

  // The chat actions of the viewer's top bar for an item of this feed.
  virtual bool offersDelete(const MediaItem&) const { return false; }
  virtual bool offersForward(const MediaItem&) const { return false; }
  // The chat that "show in chat" opens; none when the feed does not offer it.
  virtual std::optional<qint64> showInChatId() const { return std::nullopt; }
};

// The snapshot of one viewer's feed, rebuilt whenever a provider its watch read changes. Keyed by the feed
// object: each viewer makes its own (copies of a provider share its identity).
foundation::Provider<MediaViewerFeedSnapshot> makeMediaViewerSnapshotProvider(
    std::shared_ptr<const MediaViewerFeed> feed);

}  // namespace halvoren
