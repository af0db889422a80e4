#include "app/features/songs/presentation/set_link/song_set_link_gate.h"

namespace halvoren {

SongSetLinkDecision decideSongSetLink(const SongSetLinkFacts& facts) {
  using Kind = AuthState::Kind;
  if (facts.session == Kind::AuthSessionResolving) return {.view = SongSetLinkView::loading};
  if (facts.session != Kind::Authenticated && facts.session != Kind::AuthenticatedNoWorkspace)
    return {.view = SongSetLinkView::signIn};

  if (facts.membership == SongSetLinkLookup::pending) return {.view = SongSetLinkView::loading};
  if (facts.membership == SongSetLinkLookup::failed) return {.view = SongSetLinkView::membershipError};
  if (!facts.workspaceId) {
    switch (facts.churchPage) {
      case SongSetLinkChurchPage::loading:
        return {.view = SongSetLinkView::loading, .needsChurchPage = true};
      case SongSetLinkChurchPage::notFound:
        return {.view = SongSetLinkView::organisationGone, .needsChurchPage = true};
      case SongSetLinkChurchPage::loaded:
      case SongSetLinkChurchPage::failed:
        break;
    }
    return {.view = SongSetLinkView::membersOnly, .needsChurchPage = true};
  }

  const qint64 id = *facts.workspaceId;
  if (facts.session == Kind::Authenticated && facts.activeWorkspaceId == id)
    return {.view = SongSetLinkView::set, .workspaceId = id};
  if (facts.switchFailed) return {.view = SongSetLinkView::switchError, .workspaceId = id};
  return {.view = SongSetLinkView::loading, .workspaceId = id, .switchWanted = true};
}

}  // namespace halvoren
