// The song set edit sheet: creates a set (titled "New set") or changes one ("Set"): its name, its service
// date and who sees it, personal or shared with the church; an existing set can be deleted from it.
//
//   std::optional<SongSetEditResult> r = co_await showSongSetEditSheet(this, &container, std::nullopt);
//   if (r && std::holds_alternative<SongSetSaved>(*r)) open(std::get<SongSetSaved>(*r).set);
//
// What the user may pick as visibility follows their membership of the active workspace (SongSetSharing):
// pills "Personal" / "Shared" with the right to manage shared sets, else a hint. The visibility is sent when
// the pills are offered or were touched; an update without it leaves the set's visibility as it is, and a
// new set without it is personal. The service date is stored as midnight UTC of the picked day. A failed save
// or delete keeps the sheet open with the failure text above the buttons.
//
// Keys: "song-set-edit-name", "song-set-edit-date", "song-set-visibility-personal",
// "song-set-visibility-shared", "song-set-visibility-hint", "song-set-visibility-stays-shared-hint",
// "song-set-visibility-guest-hint", "song-set-visibility-no-permission-hint", "song-set-edit-error",
// "song-set-edit-submit", "song-set-delete-action". UI thread only; the container outlives the sheet.
#pragma once

#include "app/features/home/domain/workspace_membership.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <optional>
#include <variant>

class QWidget;

namespace halvoren {

struct SongSetSaved {
  SongSet set;
  bool operator==(const SongSetSaved&) const = default;
};
struct SongSetDeleted {
  bool operator==(const SongSetDeleted&) const = default;
};
using SongSetEditResult = std::variant<SongSetSaved, SongSetDeleted>;

// What the current user may do with a set's visibility.
enum class SongSetSharing {
  allowed,       // may choose personal or shared
  guest,         // a guest membership
  noPermission,  // a member without the right to manage shared sets
  unknown,       // the membership has not settled (loading, failed or absent)
};

inline const QString kSongSetManagePermission = QStringLiteral("songs:set:manage");

SongSetSharing songSetSharingOf(const foundation::AsyncValue<MyWorkspaceMembership>& membership);

// Midnight UTC of the calendar day of `picked` (its own year, month and day).
foundation::DateTime songSetServiceDay(const foundation::DateTime& picked);

QCoro::Task<std::optional<SongSetEditResult>> showSongSetEditSheet(QWidget* context,
                                                                   foundation::ProviderContainer* container,
                                                                   std::optional<SongSet> existing);

}  // namespace halvoren
