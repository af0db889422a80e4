#include "app/features/songs/presentation/set_sheets/row_actions/song_set_row_actions.h"

#include "app/features/songs/application/sets/song_set_failure_text.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_to_set_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_key_sheet.h"
#include "app/l10n/songs_sets_strings.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/l10n/songs_set_sheets_strings.h"

namespace halvoren {

namespace {

void rowActionsToast(QWidget* context, std::exception_ptr failure, const QString& fallback) {
  showAppToast(context, songSetFailureText(SongsSetsStrings::of(context), failure, fallback),
               {.kind = FeedbackKind::error});
}

}  // namespace

SongSetRowActions::SongSetRowActions(foundation::ProviderContainer& container,
                                     std::function<void()> onChanged)
    : container_(&container), onChanged_(std::move(onChanged)) {}

QCoro::Task<> SongSetRowActions::removeItem(QPointer<QWidget> context, qint64 setId, SongSetItem entry) {
  auto repo = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repo->removeItem(setId, entry.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && context)
    rowActionsToast(context, failure, SongsSetSheetsStrings::of(context).songSetRemoveFailed());
}

QCoro::Task<> SongSetRowActions::confirmRemoveUnknownRow(QPointer<QWidget> context, qint64 setId,
                                                         SongSetItem entry) {
  if (!context) co_return;
  auto alive = lifetime_.token();
  const bool remove = co_await showSongSetUnknownRowSheet(context);
  if (!alive || !context || !remove) co_return;
  co_await removeItem(context, setId, entry);
}

QCoro::Task<> SongSetRowActions::editBreak(QPointer<QWidget> context, qint64 setId, SongSetItem entry) {
  if (!context) co_return;
  auto alive = lifetime_.token();
  std::optional<SongSetBreakResult> result = co_await showSongSetBreakSheet(context, entry.title, true);
  if (!alive || !context || !result) co_return;
  if (std::holds_alternative<SongSetBreakRemoved>(*result)) {
    co_await removeItem(context, setId, entry);
    co_return;
  }
  const QString title = std::get<SongSetBreakTitled>(*result).title;
  if (title == entry.title.value_or(QString())) co_return;
  auto repo = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repo->setItemTitle(setId, entry.id, title);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && context)
    rowActionsToast(context, failure, SongsSetSheetsStrings::of(context).songSetCaptionFailed());
}

QCoro::Task<> SongSetRowActions::openItemSheet(QPointer<QWidget> context, SongSet set, SongSetItem entry) {
  if (!context) co_return;
  auto alive = lifetime_.token();
  std::optional<SongSetItemSheetResult> result = co_await showSongSetItemKeySheet(context, entry, set.title);
  if (!alive || !context || !result) co_return;
  if (result->action == SongSetItemSheetAction::remove) {
    co_await removeItem(context, set.id, entry);
  } else if (result->key) {
    co_await setItemKey(context, set.id, entry, *result->key);
  }
}

QCoro::Task<> SongSetRowActions::setItemKey(QPointer<QWidget> context, qint64 setId, SongSetItem entry,
                                            QString key) {
  auto repo = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repo->setItemKey(setId, entry.id, key);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && context)
    rowActionsToast(context, failure, SongsSetSheetsStrings::of(context).songSetKeyFailed());
}

QCoro::Task<> SongSetRowActions::addBreak(QPointer<QWidget> context, qint64 setId) {
  if (!context) co_return;
  auto alive = lifetime_.token();
  std::optional<SongSetBreakResult> result = co_await showSongSetBreakSheet(context, std::nullopt, false);
  if (!alive || !context || !result || !std::holds_alternative<SongSetBreakTitled>(*result)) co_return;
  const QString title = std::get<SongSetBreakTitled>(*result).title;
  auto repo = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repo->addBreak(setId, title);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive || !context) co_return;
  if (failure) {
    rowActionsToast(context, failure, SongsSetSheetsStrings::of(context).songSetAddBreakFailed());
  } else if (onChanged_) {
    onChanged_();
  }
}

QCoro::Task<> SongSetRowActions::addSongs(QPointer<QWidget> context, qint64 setId) {
  if (!context) co_return;
  auto alive = lifetime_.token();
  std::optional<SongSetDetail> added = co_await showAddSongsToSetSheet(context, container_, setId);
  if (!alive || !context || !added) co_return;
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
