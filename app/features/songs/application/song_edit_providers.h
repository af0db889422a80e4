// songEditAccessProvider: whether the current member may edit lyrics in the church's name, from the member's
// workspace permissions — unknown while they load (or failed with nothing known), allowed with
// "songs:song:edit", denied otherwise.
//
//   if (ref.watch(songEditAccessProvider) == SongEditAccess::allowed) showEdit();
//
// Auto-dispose. UI thread only.
#pragma once

#include "app/features/songs/domain/song_edit_access.h"

#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<SongEditAccess> songEditAccessProvider;

}  // namespace halvoren
