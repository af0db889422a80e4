#include "app/features/songs/data/song_catalog_provider.h"

#include "app/features/songs/data/song_row_mapping.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/songs/data/songs_online_repository.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Forwards the downloaded flag once the copy is known to belong to the signed-in workspace; `alive` ends with
// the provider's build.
QCoro::Task<> claimThenForward(std::shared_ptr<SongsOfflineRepository> offline, AuthState session,
                               std::shared_ptr<foundation::StreamController<bool>> out,
                               std::shared_ptr<foundation::Subscription> forward,
                               std::shared_ptr<bool> alive) {
  std::exception_ptr failure;
  try {
    if (session.kind() == AuthState::Kind::Authenticated) {
      co_await offline->ensureWorkspaceOwnership(session.workspaceId());
      co_await offline->ensureSummaries();
      foundation::spawn(offline->ensureLyricsIndex(), u"[Songs]"_s);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  if (failure) {
    out->addError(failure);
    co_return;
  }
  *forward = offline->watchDownloaded().listen([out](const bool& downloaded) { out->add(downloaded); },
                                               [out](std::exception_ptr error) { out->addError(error); });
}

bool knownTrue(const foundation::AsyncValue<bool>& value) { return value.value().value_or(false); }

}  // namespace

const foundation::StreamProvider<bool> songsDownloadedProvider =
    foundation::StreamProvider<bool>::keepAlive(u"songsDownloadedProvider"_s, [](foundation::Ref& ref) {
      const AuthState session = ref.watch(authStateControllerProvider);
      std::shared_ptr<SongsOfflineRepository> offline = ref.watch(songsOfflineRepositoryProvider);
      auto out = std::make_shared<foundation::StreamController<bool>>();
      auto forward = std::make_shared<foundation::Subscription>();
      auto alive = std::make_shared<bool>(true);
      ref.onDispose([forward, alive] {
        *alive = false;
        forward->cancel();
      });
      foundation::spawn(claimThenForward(offline, session, out, forward, alive), u"[Songs]"_s);
      return out->stream();
    });

const foundation::StreamProvider<QList<Song>> offlineSongsProvider =
    foundation::StreamProvider<QList<Song>>::keepAlive(u"offlineSongsProvider"_s, [](foundation::Ref& ref) {
      return ref.watch(songsOfflineRepositoryProvider)
          ->watchSongSummaries()
          .map([](const QList<SongCatalogEntity>& rows) {
            QList<Song> songs;
            songs.reserve(rows.size());
            for (const SongCatalogEntity& row : rows) songs.append(songFromSummary(row));
            return songs;
          });
    });

namespace {
QCoro::Task<SongsCatalogSettings> settingsOrFallback(foundation::Ref ref) {
  std::shared_ptr<SongsOnlineRepository> online = ref.watch(songsOnlineRepositoryProvider);
  try {
    co_return co_await online->fetchCatalogSettings();
  } catch (...) {
    co_return SongsCatalogSettings::fallback();
  }
}
}  // namespace

const foundation::FutureProvider<SongsCatalogSettings> onlineCatalogSettingsProvider =
    foundation::FutureProvider<SongsCatalogSettings>::autoDispose(u"onlineCatalogSettingsProvider"_s,
                                                                  &settingsOrFallback);

const foundation::StreamProvider<QString> songsCatalogModeProvider =
    foundation::StreamProvider<QString>::keepAlive(u"songsCatalogModeProvider"_s, [](foundation::Ref& ref) {
      return ref.watch(songsOfflineRepositoryProvider)->watchCatalogMode();
    });

const foundation::StreamProvider<std::optional<QString>> songsCatalogLanguageProvider =
    foundation::StreamProvider<std::optional<QString>>::keepAlive(
        u"songsCatalogLanguageProvider"_s, [](foundation::Ref& ref) {
          return ref.watch(songsOfflineRepositoryProvider)->watchCatalogLanguage();
        });

const foundation::Provider<foundation::AsyncValue<SongsCatalogSettings>>
    songsEffectiveCatalogSettingsProvider =
        foundation::Provider<foundation::AsyncValue<SongsCatalogSettings>>::autoDispose(
            u"songsEffectiveCatalogSettingsProvider"_s,
            [](foundation::Ref& ref) -> foundation::AsyncValue<SongsCatalogSettings> {
              if (!knownTrue(ref.watch(songsDownloadedProvider)))
                return ref.watch(onlineCatalogSettingsProvider);
              const foundation::AsyncValue<QString> mode = ref.watch(songsCatalogModeProvider);
              const foundation::AsyncValue<std::optional<QString>> language =
                  ref.watch(songsCatalogLanguageProvider);
              if (mode.isLoading() || language.isLoading())
                return foundation::AsyncValue<SongsCatalogSettings>::loading();
              SongsCatalogSettings settings;
              settings.mode = mode.value().value_or(u"ALL"_s);
              if (settings.mode.isEmpty()) settings.mode = u"ALL"_s;
              settings.language = language.value().value_or(std::nullopt);
              return foundation::AsyncValue<SongsCatalogSettings>::data(settings);
            });

size_t qHash(const OnlineSongCatalogKey& key, size_t seed) {
  return qHashMulti(seed, key.language.value_or(QString()), key.language.has_value(), key.activeOnly,
                    key.withChords);
}

OnlineSongCatalog::OnlineSongCatalog(foundation::Ref& ref, const OnlineSongCatalogKey& key)
    : key_(key), repository_(ref.watch(songsOnlineRepositoryProvider)) {}

QCoro::Task<OnlineCatalogState> OnlineSongCatalog::build() {
  auto alive = lifetime().token();
  const SongsOnlinePage first =
      co_await repository_->fetchPage(key_.activeOnly, key_.language, key_.withChords, std::nullopt);
  OnlineCatalogState state{.songs = first.songs, .total = first.total, .complete = !first.hasMore};
  if (alive && first.hasMore) {
    foundation::spawn(loadRemainingPages(repository_, key_, state, first.nextCursor, alive, this),
                      u"[Songs]"_s);
  }
  co_return state;
}

QCoro::Task<> OnlineSongCatalog::loadRemainingPages(std::shared_ptr<SongsOnlineRepository> repository,
                                                    OnlineSongCatalogKey key, OnlineCatalogState state,
                                                    std::optional<QString> cursor,
                                                    foundation::LifetimeToken alive,
                                                    OnlineSongCatalog* self) {
  // A page that answers at once must not land before build()'s own first state.
  co_await foundation::nextTurn();
  for (int page = 0; page < kMaxFurtherPages; ++page) {
    SongsOnlinePage next;
    try {
      next = co_await repository->fetchPage(key.activeOnly, key.language, key.withChords, cursor);
    } catch (...) {
      co_return;  // the pages already shown stay
    }
    if (!alive) co_return;
    state.songs.append(next.songs);
    state.total = next.total;
    state.complete = !next.hasMore;
    self->setData(state);
    if (!next.hasMore) co_return;
    cursor = next.nextCursor;
  }
}

const foundation::AsyncNotifierFamily<OnlineSongCatalog, OnlineSongCatalogKey> onlineSongCatalogProvider =
    foundation::AsyncNotifierFamily<OnlineSongCatalog, OnlineSongCatalogKey>::autoDispose(
        u"onlineSongCatalogProvider"_s);

}  // namespace halvoren
