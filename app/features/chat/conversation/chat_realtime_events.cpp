#include "app/features/chat/conversation/chat_realtime_events.h"

#include "app/core/auth/current_user.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

#include <memory>

namespace halvoren {

namespace {

// The shared stream of each chat that has listeners. A stream whose listeners are all gone has stopped
// following its channel; the next reader of that chat gets a new one over the channel's current stream,
// since the old channel subscription may have been replaced meanwhile.
class ChatRealtimeFeeds : public std::enable_shared_from_this<ChatRealtimeFeeds> {
 public:
  ChatRealtimeFeeds(foundation::ProviderContainer* container, ChatRealtimeEventReader reader,
                    std::shared_ptr<foundation::Clock> clock)
      : container_(container), reader_(std::move(reader)), clock_(std::move(clock)) {}

  foundation::Stream<ChatRealtimeEvent> events(
      qint64 chatId, foundation::Stream<foundation::CentrifugoPublication> publications) {
    for (auto it = feeds_.begin(); it != feeds_.end();) {
      if (it.key() != chatId && !(*it)->out.hasListener()) {
        it = feeds_.erase(it);
      } else {
        ++it;
      }
    }
    if (auto it = feeds_.constFind(chatId); it != feeds_.cend() && (*it)->out.hasListener()) {
      return (*it)->out.stream();
    }
    auto feed = std::make_shared<Feed>();
    feed->source = std::move(publications);
    std::weak_ptr<Feed> weakFeed = feed;
    std::weak_ptr<ChatRealtimeFeeds> weakFeeds = weak_from_this();
    feed->out.setOnListen([weakFeed, weakFeeds] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      if (!f) return;
      f->upstream =
          f->source.listen([weakFeed, weakFeeds](const foundation::CentrifugoPublication& publication) {
            const std::shared_ptr<Feed> f = weakFeed.lock();
            const std::shared_ptr<ChatRealtimeFeeds> feeds = weakFeeds.lock();
            if (!f || !feeds) return;
            if (std::optional<ChatRealtimeEvent> event = feeds->read(publication))
              f->out.add(std::move(*event));
          });
    });
    feed->out.setOnCancel([weakFeed] {
      if (const std::shared_ptr<Feed> f = weakFeed.lock()) f->upstream.cancel();
    });
    feeds_.insert(chatId, feed);
    return feed->out.stream();
  }

 private:
  std::optional<ChatRealtimeEvent> read(const foundation::CentrifugoPublication& publication) const {
    if (container_->isDisposed()) return std::nullopt;
    const foundation::AsyncValue<std::optional<qint64>> user = container_->read(currentUserIdProvider);
    const std::optional<qint64>* me = user.valueOrNull();
    return reader_(publication.data, me && *me ? **me : -1, clock_->now());
  }

  foundation::ProviderContainer* container_;
  ChatRealtimeEventReader reader_;
  std::shared_ptr<foundation::Clock> clock_;
  struct Feed {
    // Sync: an event reaches the listeners within the delivery of its publication, adding no turn.
    foundation::StreamController<ChatRealtimeEvent> out{
        foundation::StreamOptions{.broadcast = true, .sync = true}};
    foundation::Stream<foundation::CentrifugoPublication> source;
    foundation::Subscription upstream;  // while `out` has listeners
  };
  QHash<qint64, std::shared_ptr<Feed>> feeds_;
};

const foundation::Provider<std::shared_ptr<ChatRealtimeFeeds>> chatRealtimeFeedsProvider =
    foundation::Provider<std::shared_ptr<ChatRealtimeFeeds>>::keepAlive(
        QStringLiteral("chatRealtimeFeedsProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatRealtimeFeeds>(&ref.container(),
                                                     ref.read(chatRealtimeEventReaderProvider),
                                                     ref.read(foundation::clockProvider));
        });

}  // namespace

const foundation::Provider<ChatRealtimeEventReader> chatRealtimeEventReaderProvider =
    foundation::Provider<ChatRealtimeEventReader>::keepAlive(
        QStringLiteral("chatRealtimeEventReaderProvider"),
        [](foundation::Ref&) { return ChatRealtimeEventReader(&parseChatRealtimeEvent); });

const foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64> chatRealtimeEventsProvider =
    foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>::autoDispose(
        QStringLiteral("chatRealtimeEventsProvider"), [](foundation::Ref& ref, const qint64& chatId) {
          // Read first: it marks the channel as recently used and fails when the channel cannot be had.
          const foundation::Stream<foundation::CentrifugoPublication> publications =
              ref.read(chatChannelPublicationsProvider(chatId));
          return ref.read(chatRealtimeFeedsProvider)->events(chatId, publications);
        });

}  // namespace halvoren
