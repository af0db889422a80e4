// The decision of the set link screen: from what is known of the session, the user's workspaces, the
// church's public page, the active workspace and the last workspace switch, which view the screen shows and
// whether a switch into the link's workspace is wanted. Gates in order: the session (signed in or not), the
// membership (the user's workspace with the link's slug), then the workspace (the link's one active).
//
//   SongSetLinkFacts f{.session = AuthState::Kind::Authenticated, .membership = SongSetLinkLookup::found,
//                      .workspaceId = 7, .activeWorkspaceId = 3};
//   const SongSetLinkDecision d = decideSongSetLink(f);   // loading, workspace 7, switchWanted
//
// Pure; any thread.
#pragma once

#include "app/core/auth/auth_state.h"

#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

enum class SongSetLinkView {
  loading,
  signIn,
  membershipError,
  organisationGone,
  membersOnly,
  switchError,
  set,
};

// Where the lookup of the user's workspace with the link's slug stands.
enum class SongSetLinkLookup { pending, failed, found };

// Where the church's public page stands; only read when the user is not a member.
enum class SongSetLinkChurchPage { loading, loaded, notFound, failed };

struct SongSetLinkFacts {
  AuthState::Kind session = AuthState::Kind::Unauthenticated;
  SongSetLinkLookup membership = SongSetLinkLookup::pending;
  // The user's workspace with the link's slug; none once found means not a member.
  std::optional<qint64> workspaceId;
  SongSetLinkChurchPage churchPage = SongSetLinkChurchPage::loading;
  std::optional<qint64> activeWorkspaceId;
  bool switchFailed = false;

  bool operator==(const SongSetLinkFacts&) const = default;
};

struct SongSetLinkDecision {
  SongSetLinkView view = SongSetLinkView::loading;
  // Set from the workspace gate on: the link's workspace.
  std::optional<qint64> workspaceId;
  // The link's workspace is not the active one and no switch into it has failed.
  bool switchWanted = false;
  // The membership gate found no workspace: the church's page is what decides.
  bool needsChurchPage = false;

  bool operator==(const SongSetLinkDecision&) const = default;
};

SongSetLinkDecision decideSongSetLink(const SongSetLinkFacts& facts);

}  // namespace halvoren
