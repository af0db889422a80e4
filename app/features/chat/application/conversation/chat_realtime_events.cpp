#include "app/features/chat/application/conversation/chat_realtime_events.h"

#include "app/core/auth/current_user.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

#include <deque>

#include <memory>

namespace halvoren {

namespace {

// A burst is read in slices, one per event-loop turn, so that the screen keeps drawing while it goes in.
constexpr int kPublicationsPerSlice = 64;
constexpr foundation::Duration kSliceBudget{4};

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
    feed->chatId = chatId;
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
            f->pending.push_back(publication);
            if (!f->slice.isActive()) feeds->scheduleSlice(f);
          });
    });
    feed->out.setOnCancel([weakFeed] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      if (!f) return;
      f->upstream.cancel();
      f->slice.cancel();
      f->pending.clear();
    });
    feeds_.insert(chatId, feed);
    return feed->out.stream();
  }

 private:
  struct Feed;

  void scheduleSlice(const std::shared_ptr<Feed>& feed) {
    std::weak_ptr<Feed> weakFeed = feed;
    std::weak_ptr<ChatRealtimeFeeds> weakFeeds = weak_from_this();
    feed->slice = clock_->singleShot(foundation::Duration(0), [weakFeed, weakFeeds] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      const std::shared_ptr<ChatRealtimeFeeds> feeds = weakFeeds.lock();
      if (f && feeds) feeds->readSlice(f);
    });
  }

  // Reads one slice of what arrived, handing each event on as it is read; the rest waits for the next turn.
  void readSlice(const std::shared_ptr<Feed>& feed) {
    const foundation::Duration started = clock_->elapsed();
    int read = 0;
    while (!feed->pending.empty() && read < kPublicationsPerSlice &&
           clock_->elapsed() - started < kSliceBudget && feed->out.hasListener()) {
      const foundation::CentrifugoPublication publication = std::move(feed->pending.front());
      feed->pending.pop_front();
      ++read;
      std::optional<ChatRealtimeEvent> event = this->read(publication.json());
      if (!event) continue;
      if (const auto* created = std::get_if<IncomingMessageEvent>(&*event);
          created && !created->message.threadRootMessageId) {
        cacheLive(feed->chatId, publication.json());
      }
      feed->out.add(std::move(*event));
    }
    if (!feed->out.hasListener()) {
      feed->pending.clear();
    } else if (!feed->pending.empty() && !feed->slice.isActive()) {
      scheduleSlice(feed);
    }
  }

  std::optional<ChatRealtimeEvent> read(const foundation::Json& data) const {
    if (container_->isDisposed()) return std::nullopt;
    const foundation::AsyncValue<std::optional<qint64>> user = container_->read(currentUserIdProvider);
    const std::optional<qint64>* me = user.valueOrNull();
    return reader_(data, me && *me ? **me : -1, clock_->now());
  }

  // A new message of the chat's own timeline joins its cached first page, so that the cache keeps up with
  // what the chat shows (a comment of a thread is not in that page).
  void cacheLive(qint64 chatId, const foundation::Json& message) const {
    if (container_->isDisposed()) return;
    try {
      container_->read(chatRepositoryProvider)->cacheLiveMessage(chatId, message);
    } catch (...) {
      // No repository to cache with (signed out meanwhile): the next first page brings the message.
    }
  }

  foundation::ProviderContainer* container_;
  ChatRealtimeEventReader reader_;
  std::shared_ptr<foundation::Clock> clock_;
  struct Feed {
    // Sync: an event reaches the listeners as it is read, adding no turn of its own.
    qint64 chatId = 0;
    foundation::StreamController<ChatRealtimeEvent> out{
        foundation::StreamOptions{.broadcast = true, .sync = true}};
    foundation::Stream<foundation::CentrifugoPublication> source;
    foundation::Subscription upstream;                      // while `out` has listeners
    std::deque<foundation::CentrifugoPublication> pending;  // arrived, not read yet, in order
    foundation::Timer slice;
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
        QStringLiteral("chatRealtimeEventReaderProvider"), [](foundation::Ref&) {
          return ChatRealtimeEventReader(
              [](const foundation::Json& data, qint64 me, const foundation::DateTime& now) {
                return readChatRealtimeEvent(data, me, now);
              });
        });

const foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64> chatRealtimeEventsProvider =
    foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>::autoDispose(
        QStringLiteral("chatRealtimeEventsProvider"), [](foundation::Ref& ref, const qint64& chatId) {
          // Read first: it marks the channel as recently used and fails when the channel cannot be had.
          const foundation::Stream<foundation::CentrifugoPublication> publications =
              ref.read(chatChannelPublicationsProvider(chatId));
          return ref.read(chatRealtimeFeedsProvider)->events(chatId, publications);
        });

}  // namespace halvoren
