// SongSetRowActions: what the song set screen does with its entries — remove one, remove an entry of a
// kind this client cannot show, caption a break, change a song's key for this set, add a break, add songs —
// each through its sheet and one repository operation. The repository's cache writes reach the screen
// through the set's detail stream; a failure ends in one error toast (the set failure text with the
// action's fallback). A sheet closed without a choice changes nothing; a result that comes back after the
// screen went away is dropped without a toast.
//
//   actions_ = std::make_unique<SongSetRowActions>(container, [this] { markLoaded(); });
//   foundation::spawn(actions_->openItemSheet(this, detail.set, item), kArea);
//
// onChanged runs after a break or songs were added. The operations take their context by pointer and stop
// touching it once it is gone. UI thread only; the container outlives the actions.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>

#include <functional>

class QWidget;

namespace halvoren {

class SongSetRowActions {
 public:
  SongSetRowActions(foundation::ProviderContainer& container, std::function<void()> onChanged);

  QCoro::Task<> removeItem(QPointer<QWidget> context, qint64 setId, SongSetItem entry);
  QCoro::Task<> confirmRemoveUnknownRow(QPointer<QWidget> context, qint64 setId, SongSetItem entry);
  QCoro::Task<> editBreak(QPointer<QWidget> context, qint64 setId, SongSetItem entry);
  QCoro::Task<> openItemSheet(QPointer<QWidget> context, SongSet set, SongSetItem entry);
  QCoro::Task<> setItemKey(QPointer<QWidget> context, qint64 setId, SongSetItem entry, QString key);
  QCoro::Task<> addBreak(QPointer<QWidget> context, qint64 setId);
  QCoro::Task<> addSongs(QPointer<QWidget> context, qint64 setId);

 private:
  foundation::ProviderContainer* container_;
  std::function<void()> onChanged_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
