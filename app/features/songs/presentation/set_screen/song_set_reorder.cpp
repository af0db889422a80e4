// SongSetScreen: reordering the entries by dragging their handles, and saving the new order (a refusal is
// toasted and the list shows the server's order again). The rest of the screen is in song_set_screen.cpp.
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/songs/application/sets/song_set_failure_text.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/presentation/set_screen/song_set_screen.h"
#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"
#include "app/l10n/songs_sets_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

void SongSetScreen::reorder(int oldIndex, int newIndex) {
  const QList<qint64> ids = songSetReorderedIds(shownEntries(), oldIndex, newIndex);
  pendingOrder_ = ids;
  rebuild();
  foundation::spawn(saveOrder(ids), kSongSetArea);
}

QCoro::Task<> SongSetScreen::saveOrder(QList<qint64> ids) {
  auto alive = lifetime_.token();
  std::shared_ptr<SongSetsRepository> repository = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repository->reorderItems(setId_, ids);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  // A newer drop replaced the pending order: that save decides.
  if (pendingOrder_ == ids) pendingOrder_.reset();
  if (failure) {
    if (songApiErrorCode(failure) == u"SONG_SET.NOT_FOUND"_s) notFound_ = true;
    const SongsSetsStrings s = SongsSetsStrings::of(this);
    showAppToast(this, songSetFailureText(s, failure, s.songSetOrderSaveFailed()),
                 {.kind = FeedbackKind::error});
  }
  rebuild();
}

int SongSetScreen::dropIndexAt(QPointF globalPos) const {
  // The place among the other rows, by their centres.
  int place = 0;
  for (int i = 0; i < rows_.size(); ++i) {
    if (i == *dragFrom_) continue;
    const QWidget* row = rows_[i];
    const QPoint centre = row->mapToGlobal(QPoint(0, row->height() / 2));
    if (globalPos.y() > centre.y()) ++place;
  }
  return place;
}

void SongSetScreen::dragStarted(int index, QPointF globalPos) {
  if (index < 0 || index >= rows_.size()) return;
  dragFrom_ = index;
  dragTo_ = index;
  Q_UNUSED(globalPos);
}

void SongSetScreen::dragMoved(int index, QPointF globalPos) {
  if (!dragFrom_ || *dragFrom_ != index || !cardLayout_) return;
  const int place = dropIndexAt(globalPos);
  if (place == dragTo_) return;
  dragTo_ = place;
  // Show where it would land: the dragged row moves among the others.
  QWidget* moved = rows_[*dragFrom_];
  cardLayout_->removeWidget(moved);
  cardLayout_->insertWidget(place, moved);
}

void SongSetScreen::dragEnded(int index, QPointF globalPos) {
  if (!dragFrom_ || *dragFrom_ != index) return;
  const int from = *dragFrom_;
  const int place = dropIndexAt(globalPos);
  dragFrom_.reset();
  // The drop index counts the moved entry still in place.
  const int newIndex = place > from ? place + 1 : place;
  rebuildAfterDrag_ = false;
  if (place == from) {
    // Put back in the order of the list, leaving the handle's widget alone until the event is over.
    QPointer<SongSetScreen> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->rebuild();
        },
        Qt::QueuedConnection);
    return;
  }
  QPointer<SongSetScreen> self(this);
  // The rows are rebuilt from a later turn: the handle that sent this is still inside its mouse event.
  QMetaObject::invokeMethod(
      this,
      [self, from, newIndex] {
        if (self) self->reorder(from, newIndex);
      },
      Qt::QueuedConnection);
}

}  // namespace halvoren
