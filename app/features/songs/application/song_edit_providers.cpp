#include "app/features/songs/application/song_edit_providers.h"

#include "app/features/home/domain/workspace_membership.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<SongEditAccess> songEditAccessProvider =
    foundation::Provider<SongEditAccess>::autoDispose(u"songEditAccessProvider"_s, [](foundation::Ref& ref) {
      const foundation::AsyncValue<MyWorkspaceMembership> membership =
          ref.watch(myWorkspaceMembershipProvider);
      if (!membership.value()) return songEditAccessFor(std::nullopt);
      return songEditAccessFor(membership.value()->permissions);
    });

}  // namespace halvoren
