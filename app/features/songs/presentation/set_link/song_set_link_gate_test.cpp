// The gates of a shared set link as a table: each row is one situation of the session, the membership
// lookup, the church's page, the active workspace and the last switch, and what the screen must show.
#include "app/features/songs/presentation/set_link/song_set_link_gate.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using Kind = AuthState::Kind;
using View = SongSetLinkView;
using Lookup = SongSetLinkLookup;
using Page = SongSetLinkChurchPage;

TEST(SongSetLinkGateTest, EachSituationShowsItsGate) {
  struct Case {
    const char* name;
    SongSetLinkFacts facts;
    SongSetLinkDecision expected;
  };
  const Case cases[] = {
      {"the stored session is still being confirmed",
       {.session = Kind::AuthSessionResolving, .membership = Lookup::found, .workspaceId = 7},
       {.view = View::loading}},
      {"signed out, whatever else is known",
       {.session = Kind::Unauthenticated,
        .membership = Lookup::found,
        .workspaceId = 7,
        .activeWorkspaceId = 7},
       {.view = View::signIn}},
      {"signed in, the workspaces not there yet", {.session = Kind::Authenticated}, {.view = View::loading}},
      {"the workspaces failed",
       {.session = Kind::Authenticated, .membership = Lookup::failed},
       {.view = View::membershipError}},
      {"not a member, the church's page loading",
       {.session = Kind::Authenticated, .membership = Lookup::found, .churchPage = Page::loading},
       {.view = View::loading, .needsChurchPage = true}},
      {"not a member, no church at that address",
       {.session = Kind::Authenticated, .membership = Lookup::found, .churchPage = Page::notFound},
       {.view = View::organisationGone, .needsChurchPage = true}},
      {"not a member, the church's page loaded",
       {.session = Kind::Authenticated, .membership = Lookup::found, .churchPage = Page::loaded},
       {.view = View::membersOnly, .needsChurchPage = true}},
      {"not a member, the church's page failed otherwise",
       {.session = Kind::AuthenticatedNoWorkspace, .membership = Lookup::found, .churchPage = Page::failed},
       {.view = View::membersOnly, .needsChurchPage = true}},
      {"a member working in the link's church",
       {.session = Kind::Authenticated,
        .membership = Lookup::found,
        .workspaceId = 7,
        .activeWorkspaceId = 7},
       {.view = View::set, .workspaceId = 7}},
      {"a member working in another church",
       {.session = Kind::Authenticated,
        .membership = Lookup::found,
        .workspaceId = 7,
        .activeWorkspaceId = 3},
       {.view = View::loading, .workspaceId = 7, .switchWanted = true}},
      {"a member without an active workspace",
       {.session = Kind::AuthenticatedNoWorkspace, .membership = Lookup::found, .workspaceId = 7},
       {.view = View::loading, .workspaceId = 7, .switchWanted = true}},
      {"a member whose switch failed",
       {.session = Kind::Authenticated,
        .membership = Lookup::found,
        .workspaceId = 7,
        .activeWorkspaceId = 3,
        .switchFailed = true},
       {.view = View::switchError, .workspaceId = 7}},
      {"a failed switch no longer counts once the church is active",
       {.session = Kind::Authenticated,
        .membership = Lookup::found,
        .workspaceId = 7,
        .activeWorkspaceId = 7,
        .switchFailed = true},
       {.view = View::set, .workspaceId = 7}},
  };
  for (const Case& c : cases) {
    const SongSetLinkDecision got = decideSongSetLink(c.facts);
    EXPECT_EQ(got.view, c.expected.view) << c.name;
    EXPECT_EQ(got.workspaceId, c.expected.workspaceId) << c.name;
    EXPECT_EQ(got.switchWanted, c.expected.switchWanted) << c.name;
    EXPECT_EQ(got.needsChurchPage, c.expected.needsChurchPage) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
