// SessionResetStep: the named places of the session reset, in the order they run, and which of them are
// guarded (a failure is swallowed and the reset goes on) or not (a failure ends the reset, and the session
// state stays as it was).
//
//   registry->add(SessionResetStep::uploads, u"uploads"_s, [](ProviderContainer& c) {
//     return c.read(uploadControllerProvider)->cancelAll();
//   });
//
// Plain values; any thread.
#pragma once

#include <QtCore/QString>

#include <array>

namespace halvoren {

enum class SessionResetStep {
  pushToken,            // guarded: delete the push token
  tokens,               // unguarded: clear the token store
  uploads,              // guarded: cancel uploads and background transfers
  mediaPrefetch,        // guarded: forget the media prefetch queue
  localData,            // unguarded: the key-value table, then the cached tables and small stores (each
                        // of those guarded on its own)
  outboxFiles,          // guarded: delete the outbox folder
  mediaFileCaches,      // guarded: empty the media, avatar and storage-thumbnail caches
  appGroupStore,        // guarded: the app-group avatars and "avatarCacheOwner"
  workspaceLogoFolder,  // guarded: delete the "push-logos" folder
  notifications,        // guarded: withdraw shown desktop notifications
  voicePlayer,          // guarded: stop the voice message player
  songAudio,            // guarded: stop the song audio player
  breadcrumbs,          // guarded: empty the breadcrumb ring
  // Session-scoped in-memory state, unguarded, in this order:
  presenceState,         // onlinePresenceControllerProvider
  chatFolderState,       // chatFoldersProvider, selectedChatFolderProvider, chatFolderDisplayProvider,
                         // chatFolderTopUpProvider
  recentSearchState,     // recentSearchControllerProvider
  pendingInviteState,    // pendingInvitesListProvider, homePendingInviteProvider
  workspaceInviteState,  // the workspaceInvitePreviewProvider family, dismissedInviteBannersProvider
  chatReadWatermarks,    // empty chatReadWatermarksProvider
  draftState,            // askQuestionDraftProvider, groupJoinDraftProvider
  songCatalogueState,    // onlineSongCatalogProvider family, onlineCatalogSettingsProvider,
                         // songsThemesFilterProvider, songsWithChordsFilterProvider, songPrefsStoreProvider
  chatWorkspaceCache,    // chatWorkspaceCacheProvider
  mediaControllerState,  // mediaAutoloadControllerProvider, mediaCacheBudgetControllerProvider
  appearance,            // unguarded: appearance back to its defaults
  sessionState,          // unguarded: the session becomes Unauthenticated (always last)
};

inline constexpr std::array kSessionResetSteps = {
    SessionResetStep::pushToken,
    SessionResetStep::tokens,
    SessionResetStep::uploads,
    SessionResetStep::mediaPrefetch,
    SessionResetStep::localData,
    SessionResetStep::outboxFiles,
    SessionResetStep::mediaFileCaches,
    SessionResetStep::appGroupStore,
    SessionResetStep::workspaceLogoFolder,
    SessionResetStep::notifications,
    SessionResetStep::voicePlayer,
    SessionResetStep::songAudio,
    SessionResetStep::breadcrumbs,
    SessionResetStep::presenceState,
    SessionResetStep::chatFolderState,
    SessionResetStep::recentSearchState,
    SessionResetStep::pendingInviteState,
    SessionResetStep::workspaceInviteState,
    SessionResetStep::chatReadWatermarks,
    SessionResetStep::draftState,
    SessionResetStep::songCatalogueState,
    SessionResetStep::chatWorkspaceCache,
    SessionResetStep::mediaControllerState,
    SessionResetStep::appearance,
    SessionResetStep::sessionState,
};

bool isGuarded(SessionResetStep step);
// "pushToken", "tokens", …: the step's name in diagnostics.
QString sessionResetStepName(SessionResetStep step);

}  // namespace halvoren
