// The providers of the song catalogue: the downloaded flag and the downloaded songs, the church's catalogue
// settings (from the downloaded copy or the server), and the paged online catalogue per language, scope and
// chords filter.
//
//   scope_.watch(songsDownloadedProvider, [this](const AsyncValue<bool>& d) { … });
//   auto key = OnlineSongCatalogKey{u"ru"_s, true, false};
//   scope_.watch(onlineSongCatalogProvider(key), [this](const AsyncValue<OnlineCatalogState>& s) { … });
//
// songsDownloadedProvider is rebuilt with the session: for a signed-in workspace it first claims the copy
// (wiping another workspace's), backfills the summaries and starts the lyrics backfill, then emits the flag.
// The online catalogue loads its first page of 100, then the rest in the background (at most 500 further
// pages), stopping quietly at the first failed page or when it is disposed or rebuilt. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/songs_catalog_settings.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class SongsOnlineRepository;

extern const foundation::StreamProvider<bool> songsDownloadedProvider;
// The downloaded songs, mapped from the listed rows.
extern const foundation::StreamProvider<QList<Song>> offlineSongsProvider;

// The server's settings; any failure gives the fallback (mode "ALL"). Auto-dispose.
extern const foundation::FutureProvider<SongsCatalogSettings> onlineCatalogSettingsProvider;
// The stored mode ("ALL" when unset or empty) and language (none when unset or empty). Keep-alive.
extern const foundation::StreamProvider<QString> songsCatalogModeProvider;
extern const foundation::StreamProvider<std::optional<QString>> songsCatalogLanguageProvider;
// The server's settings while the downloaded flag is not known to be true; else the stored ones (with an
// empty languages list), loading while either stored value loads. Auto-dispose.
extern const foundation::Provider<foundation::AsyncValue<SongsCatalogSettings>>
    songsEffectiveCatalogSettingsProvider;

struct OnlineSongCatalogKey {
  std::optional<QString> language;
  bool activeOnly = false;
  bool withChords = false;

  bool operator==(const OnlineSongCatalogKey&) const = default;
};
size_t qHash(const OnlineSongCatalogKey& key, size_t seed = 0);

class OnlineSongCatalog : public foundation::AsyncNotifier<OnlineCatalogState> {
 public:
  static constexpr int kMaxFurtherPages = 500;

  OnlineSongCatalog(foundation::Ref& ref, const OnlineSongCatalogKey& key);

  QCoro::Task<OnlineCatalogState> build() override;

 private:
  static QCoro::Task<> loadRemainingPages(std::shared_ptr<SongsOnlineRepository> repository,
                                          OnlineSongCatalogKey key, OnlineCatalogState state,
                                          std::optional<QString> cursor, foundation::LifetimeToken alive,
                                          OnlineSongCatalog* self);

  OnlineSongCatalogKey key_;
  std::shared_ptr<SongsOnlineRepository> repository_;
};

// Auto-dispose.
extern const foundation::AsyncNotifierFamily<OnlineSongCatalog, OnlineSongCatalogKey>
    onlineSongCatalogProvider;

}  // namespace halvoren
