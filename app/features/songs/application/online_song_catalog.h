// onlineSongCatalogProvider(key): the server's song catalogue for one language, scope and chords filter, in
// title order. The first page of 100 is the first value; while the server says more follow, the rest comes in
// the background page after page (at most 500 further pages), each published as a longer list. A failed later
// page stops quietly with what is there (complete stays false); a failed first page is the value's error.
//
//   scope_.watch(onlineSongCatalogProvider({u"ru"_s, false, true}),
//                [this](const foundation::AsyncValue<OnlineCatalogState>& v) { show(v); });
//
// Auto-dispose: a new key is another member and the old one goes when nothing watches it; a member disposed
// or rebuilt while a page is in flight drops that page (only the newest build publishes). UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct SongsOnlinePage;

struct OnlineSongCatalogKey {
  std::optional<QString> language;
  bool activeOnly = false;
  bool withChords = false;
  bool operator==(const OnlineSongCatalogKey&) const = default;
};
inline size_t qHash(const OnlineSongCatalogKey& k, size_t seed = 0) {
  return foundation::hashValue(std::tie(k.language, k.activeOnly, k.withChords), seed);
}

struct OnlineCatalogState {
  QList<Song> songs;  // every song received so far, in the server's order
  int total = 0;      // the server's total from the latest page
  bool complete = false;
  bool operator==(const OnlineCatalogState&) const = default;
};

// One page read: the online repository's fetchPage (tests give their own).
using SongsOnlinePageFetch = std::function<QCoro::Task<SongsOnlinePage>(
    bool activeOnly, std::optional<QString> language, bool withChords, std::optional<QString> cursor)>;
extern const foundation::Provider<SongsOnlinePageFetch> songsOnlinePageFetchProvider;

class OnlineSongCatalog : public foundation::AsyncNotifier<OnlineCatalogState> {
 public:
  static constexpr int kMaxFurtherPages = 500;

  OnlineSongCatalog(foundation::Ref& ref, const OnlineSongCatalogKey& key);

  QCoro::Task<OnlineCatalogState> build() override;

  const OnlineSongCatalogKey& key() const { return key_; }

 protected:
  void onDispose() override;

 private:
  QCoro::Task<> loadRemainingPages(OnlineCatalogState state, std::optional<QString> cursor,
                                   foundation::LifetimeToken alive, int generation);
  bool isCurrent(const foundation::LifetimeToken& alive, int generation) const;

  OnlineSongCatalogKey key_;
  SongsOnlinePageFetch fetch_;
  int generation_ = 0;
  bool disposed_ = false;
};

extern const foundation::AsyncNotifierFamily<OnlineSongCatalog, OnlineSongCatalogKey>
    onlineSongCatalogProvider;

}  // namespace halvoren
