#include "app/core/session/session_reset_step.h"

namespace halvoren {

bool isGuarded(SessionResetStep step) {
  switch (step) {
    case SessionResetStep::tokens:
    case SessionResetStep::localData:
    case SessionResetStep::presenceState:
    case SessionResetStep::chatFolderState:
    case SessionResetStep::recentSearchState:
    case SessionResetStep::pendingInviteState:
    case SessionResetStep::workspaceInviteState:
    case SessionResetStep::chatReadWatermarks:
    case SessionResetStep::draftState:
    case SessionResetStep::songCatalogueState:
    case SessionResetStep::chatWorkspaceCache:
    case SessionResetStep::mediaControllerState:
    case SessionResetStep::appearance:
    case SessionResetStep::sessionState:
      return false;
    default:
      return true;
  }
}

QString sessionResetStepName(SessionResetStep step) {
  switch (step) {
    case SessionResetStep::pushToken:
      return QStringLiteral("pushToken");
    case SessionResetStep::tokens:
      return QStringLiteral("tokens");
    case SessionResetStep::uploads:
      return QStringLiteral("uploads");
    case SessionResetStep::mediaPrefetch:
      return QStringLiteral("mediaPrefetch");
    case SessionResetStep::localData:
      return QStringLiteral("localData");
    case SessionResetStep::outboxFiles:
      return QStringLiteral("outboxFiles");
    case SessionResetStep::mediaFileCaches:
      return QStringLiteral("mediaFileCaches");
    case SessionResetStep::appGroupStore:
      return QStringLiteral("appGroupStore");
    case SessionResetStep::workspaceLogoFolder:
      return QStringLiteral("workspaceLogoFolder");
    case SessionResetStep::notifications:
      return QStringLiteral("notifications");
    case SessionResetStep::voicePlayer:
      return QStringLiteral("voicePlayer");
    case SessionResetStep::songAudio:
      return QStringLiteral("songAudio");
    case SessionResetStep::breadcrumbs:
      return QStringLiteral("breadcrumbs");
    case SessionResetStep::presenceState:
      return QStringLiteral("presenceState");
    case SessionResetStep::chatFolderState:
      return QStringLiteral("chatFolderState");
    case SessionResetStep::recentSearchState:
      return QStringLiteral("recentSearchState");
    case SessionResetStep::pendingInviteState:
      return QStringLiteral("pendingInviteState");
    case SessionResetStep::workspaceInviteState:
      return QStringLiteral("workspaceInviteState");
    case SessionResetStep::chatReadWatermarks:
      return QStringLiteral("chatReadWatermarks");
    case SessionResetStep::draftState:
      return QStringLiteral("draftState");
    case SessionResetStep::songCatalogueState:
      return QStringLiteral("songCatalogueState");
    case SessionResetStep::chatWorkspaceCache:
      return QStringLiteral("chatWorkspaceCache");
    case SessionResetStep::mediaControllerState:
      return QStringLiteral("mediaControllerState");
    case SessionResetStep::appearance:
      return QStringLiteral("appearance");
    case SessionResetStep::sessionState:
      return QStringLiteral("sessionState");
  }
  return {};
}

}  // namespace halvoren
