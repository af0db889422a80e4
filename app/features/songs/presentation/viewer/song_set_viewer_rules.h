// The rules of the set viewer that need no screen: which entries become pages, the recordings of the page
// being left, the song a set entry opens as, and the hint state (seen once the user moved between pages; not stored, so each start shows it again).
//
//   QList<SongSetItem> pages = songSetViewerPages(detail.items);
//   container.read(songSetViewerHintProvider.notifier())->markSeen();
//
// UI thread for the provider; the functions are pure.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>

namespace halvoren {

// The recording ids recorded for the page at `index`; none outside the pages.
QList<qint64> leavingAudioIds(const QHash<qint64, QList<qint64>>& audioIds, const QList<SongSetItem>& pages,
                              int index);
// The listed song a set entry opens as: its slug, title, authors and the arrangement's key, without a body.
Song songStubForSetItem(const SongSetItem& item);

// Opens the song of a set entry with its chord sheet: the downloaded copy when there is one, else the
// server's (SongBodyResolver over songStubForSetItem).
using SongSetBodyLoader = std::function<QCoro::Task<Song>(SongSetItem)>;
// Auto-dispose.
extern const foundation::Provider<SongSetBodyLoader> songSetBodyLoaderProvider;

class SongSetViewerHint : public foundation::StateNotifier<bool> {
 public:
  explicit SongSetViewerHint(foundation::Ref&) : StateNotifier(false) {}
  void markSeen() {
    if (!state()) setState(true);
  }
};

// Keep-alive; false at start.
extern const foundation::NotifierProvider<SongSetViewerHint> songSetViewerHintProvider;

}  // namespace halvoren
