// The song set providers: the cached sets of the active workspace, the sets the list shows for a scope and a
// query (with their authors' names), one set with its entries, and the list's refresh.
//
//   scope_.watch(visibleSongSetsProvider(u"sun"_s), [this](const AsyncValue<QList<SongSet>>& v) { … });
//   scope_.watch(songSetDetailProvider(12), [this](const AsyncValue<std::optional<SongSetDetail>>& v) { … });
//   scope_.read(songSetsScopeProvider.notifier())->setState(SongSetScope::mine);
//   spawn(scope_.read(songSetsRefreshProvider.notifier())->refresh(), u"[SongSets]"_s);
//
// songSetsProvider first makes the cache the session's workspace's (another workspace's sets are dropped),
// then follows the cache. UI thread only.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// Keep-alive; the user's own and the shared sets of the session's workspace, newest first.
extern const foundation::StreamProvider<QList<SongSet>> songSetsProvider;
// Keep-alive; user id to display name of the cached members of the session's workspace (empty when signed
// out).
extern const foundation::StreamProvider<QHash<qint64, QString>> songSetAuthorNamesProvider;

// The trimmed first and last name joined by a blank; none when both are empty.
std::optional<QString> memberDisplayName(const QString& firstName, const std::optional<QString>& lastName);

class SongSetsScope : public foundation::StateNotifier<SongSetScope> {
 public:
  explicit SongSetsScope(foundation::Ref&) : StateNotifier(SongSetScope::all) {}
};
// Auto-dispose; `all` at start.
extern const foundation::NotifierProvider<SongSetsScope> songSetsScopeProvider;

// The sets of the scope whose title holds the query (trimmed, any letter case), each with its author's name
// when the members are known; loading and failure of songSetsProvider passed on.
QList<SongSet> visibleSongSets(const QList<SongSet>& sets, SongSetScope scope, const QString& query,
                               const QHash<qint64, QString>* authorNames);
extern const foundation::Family<foundation::Provider<foundation::AsyncValue<QList<SongSet>>>, QString>
    visibleSongSetsProvider;

// Auto-dispose; one set with its entries from the cache, none while the cache has no such set.
extern const foundation::Family<foundation::StreamProvider<std::optional<SongSetDetail>>, qint64>
    songSetDetailProvider;

// The refresh of the sets list: true while one runs. Built again (and refreshing again) on every change of
// the session; failures are swallowed, the list keeps showing the cache.
class SongSetsRefresh : public foundation::StateNotifier<bool> {
 public:
  explicit SongSetsRefresh(foundation::Ref& ref);
  ~SongSetsRefresh() override;

  QCoro::Task<> refresh();

 private:
  foundation::ProviderContainer* container_;
  foundation::Lifetime alive_;
};
// Keep-alive.
extern const foundation::NotifierProvider<SongSetsRefresh> songSetsRefreshProvider;

}  // namespace halvoren
