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
#include <optional>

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
    return feedOf(chatId, std::move(publications))->out.stream();
  }

  foundation::Stream<ChatRealtimeEvent> pacedEvents(
      qint64 chatId, foundation::Stream<foundation::CentrifugoPublication> publications) {
    return feedOf(chatId, std::move(publications))->paced.stream();
  }

  foundation::Stream<ChatRealtimeSliceEnd> sliceEnds(
      qint64 chatId, foundation::Stream<foundation::CentrifugoPublication> publications) {
    return feedOf(chatId, std::move(publications))->ends.stream();
  }

 private:
  struct Feed;

  static bool follows(const Feed& feed) { return feed.out.hasListener() || feed.paced.hasListener(); }
  static bool inUse(const Feed& feed) { return follows(feed) || feed.ends.hasListener(); }

  // The chat's feed while anyone follows it, else a new one over the channel's current stream.
  std::shared_ptr<Feed> feedOf(qint64 chatId,
                               foundation::Stream<foundation::CentrifugoPublication> publications) {
    for (auto it = feeds_.begin(); it != feeds_.end();) {
      if (it.key() != chatId && !inUse(**it)) {
        it = feeds_.erase(it);
      } else {
        ++it;
      }
    }
    if (auto it = feeds_.constFind(chatId); it != feeds_.cend() && inUse(**it)) return *it;
    auto feed = std::make_shared<Feed>();
    feed->chatId = chatId;
    feed->source = std::move(publications);
    std::weak_ptr<Feed> weakFeed = feed;
    std::weak_ptr<ChatRealtimeFeeds> weakFeeds = weak_from_this();
    // The channel is followed while either stream of events has listeners.
    const auto follow = [weakFeed, weakFeeds] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      if (!f || f->upstream.isActive()) return;
      f->upstream =
          f->source.listen([weakFeed, weakFeeds](const foundation::CentrifugoPublication& publication) {
            const std::shared_ptr<Feed> f = weakFeed.lock();
            const std::shared_ptr<ChatRealtimeFeeds> feeds = weakFeeds.lock();
            if (!f || !feeds) return;
            f->pending.push_back(publication);
            if (!f->reading.isActive()) feeds->scheduleReading(f);
          });
    };
    const auto unfollow = [weakFeed] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      if (!f) return;
      if (!f->paced.hasListener()) {
        f->handing.cancel();
        f->ready.clear();
      }
      if (follows(*f)) return;
      f->upstream.cancel();
      f->reading.cancel();
      f->pending.clear();
    };
    feed->out.setOnListen(follow);
    feed->paced.setOnListen(follow);
    feed->out.setOnCancel(unfollow);
    feed->paced.setOnCancel(unfollow);
    feeds_.insert(chatId, feed);
    return feed;
  }

  void scheduleReading(const std::shared_ptr<Feed>& feed) {
    std::weak_ptr<Feed> weakFeed = feed;
    std::weak_ptr<ChatRealtimeFeeds> weakFeeds = weak_from_this();
    feed->reading = clock_->singleShot(foundation::Duration(0), [weakFeed, weakFeeds] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      const std::shared_ptr<ChatRealtimeFeeds> feeds = weakFeeds.lock();
      if (f && feeds) feeds->readSlice(f);
    });
  }

  // The next turn, but not sooner than the pace after the last slice handed over began.
  void scheduleHanding(const std::shared_ptr<Feed>& feed) {
    foundation::Duration wait{0};
    if (feed->lastHandedAt) {
      const foundation::Duration since = clock_->elapsed() - *feed->lastHandedAt;
      if (since < kChatRealtimeSlicePace) wait = kChatRealtimeSlicePace - since;
    }
    std::weak_ptr<Feed> weakFeed = feed;
    std::weak_ptr<ChatRealtimeFeeds> weakFeeds = weak_from_this();
    feed->handing = clock_->singleShot(wait, [weakFeed, weakFeeds] {
      const std::shared_ptr<Feed> f = weakFeed.lock();
      const std::shared_ptr<ChatRealtimeFeeds> feeds = weakFeeds.lock();
      if (f && feeds) feeds->handSlice(f);
    });
  }

  // Whether a turn that began at `started` and took `done` items may take another.
  bool turnLeft(foundation::Duration started, int done) const {
    return done < kChatRealtimeEventsPerTurn && clock_->elapsed() - started < kChatRealtimeTurnBudget;
  }

  // Reads one turn's worth of what arrived, handing each event to the listeners of every event as it is read
  // and keeping it for the paced ones; the rest waits for the next turn.
  void readSlice(const std::shared_ptr<Feed>& feed) {
    const foundation::Duration started = clock_->elapsed();
    int read = 0;
    while (!feed->pending.empty() && turnLeft(started, read) && follows(*feed)) {
      const foundation::CentrifugoPublication publication = std::move(feed->pending.front());
      feed->pending.pop_front();
      ++read;
      std::optional<ChatRealtimeEvent> event = this->read(publication.json());
      if (!event) continue;
      if (const auto* created = std::get_if<IncomingMessageEvent>(&*event);
          created && !created->message.threadRootMessageId) {
        cacheLive(feed->chatId, publication.json());
      }
      if (feed->paced.hasListener()) feed->ready.push_back(*event);
      feed->out.add(std::move(*event));
    }
    if (!follows(*feed)) {
      feed->pending.clear();
      return;
    }
    if (!feed->pending.empty() && !feed->reading.isActive()) scheduleReading(feed);
    if (!feed->ready.empty() && !feed->handing.isActive()) scheduleHanding(feed);
  }

  // Hands one turn's worth of what was read to the paced listeners (they apply each event as it comes, so
  // the budget counts their work), then the slice's end; the rest waits for the pace.
  void handSlice(const std::shared_ptr<Feed>& feed) {
    const foundation::Duration started = clock_->elapsed();
    feed->lastHandedAt = started;
    int handed = 0;
    while (!feed->ready.empty() && turnLeft(started, handed) && feed->paced.hasListener()) {
      ChatRealtimeEvent event = std::move(feed->ready.front());
      feed->ready.pop_front();
      ++handed;
      feed->paced.add(std::move(event));
    }
    if (handed > 0) feed->ends.add(ChatRealtimeSliceEnd{});
    if (!feed->paced.hasListener()) {
      feed->ready.clear();
    } else if (!feed->ready.empty() && !feed->handing.isActive()) {
      scheduleHanding(feed);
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
    foundation::StreamController<ChatRealtimeEvent> paced{
        foundation::StreamOptions{.broadcast = true, .sync = true}};
    foundation::StreamController<ChatRealtimeSliceEnd> ends{
        foundation::StreamOptions{.broadcast = true, .sync = true}};
    foundation::Stream<foundation::CentrifugoPublication> source;
    foundation::Subscription upstream;                      // while either stream of events has listeners
    std::deque<foundation::CentrifugoPublication> pending;  // arrived, not read yet, in order
    std::deque<ChatRealtimeEvent> ready;                    // read, not handed to the paced listeners yet
    foundation::Timer reading;
    foundation::Timer handing;
    std::optional<foundation::Duration> lastHandedAt;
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

const foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>
    chatRealtimePacedEventsProvider =
        foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>::autoDispose(
            QStringLiteral("chatRealtimePacedEventsProvider"),
            [](foundation::Ref& ref, const qint64& chatId) {
              const foundation::Stream<foundation::CentrifugoPublication> publications =
                  ref.read(chatChannelPublicationsProvider(chatId));
              return ref.read(chatRealtimeFeedsProvider)->pacedEvents(chatId, publications);
            });

const foundation::ProviderFamily<foundation::Stream<ChatRealtimeSliceEnd>, qint64>
    chatRealtimeSliceEndsProvider =
        foundation::ProviderFamily<foundation::Stream<ChatRealtimeSliceEnd>, qint64>::autoDispose(
            QStringLiteral("chatRealtimeSliceEndsProvider"), [](foundation::Ref& ref, const qint64& chatId) {
              const foundation::Stream<foundation::CentrifugoPublication> publications =
                  ref.read(chatChannelPublicationsProvider(chatId));
              return ref.read(chatRealtimeFeedsProvider)->sliceEnds(chatId, publications);
            });

}  // namespace halvoren
