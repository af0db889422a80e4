#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/availability/search_section_location.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"

#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(SearchSectionTest, ChatLocationsAreChatSections) {
  const struct {
    std::optional<QString> location;
    bool inSection;
  } cases[] = {
      {u"/chat"_s, true},     {u"/chats"_s, true},     {u"/chat/5"_s, true},  {u"/chats/5/info"_s, true},
      {u"/chatter"_s, false}, {u"/contacts"_s, false}, {std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(inSearchSection(c.location), c.inSection) << c.location.value_or(u"none"_s).toStdString();
}

TEST(SearchScopeAvailabilityTest, RulesFollowTabsRightsModulesAndSection) {
  SearchScopeFacts facts;
  EXPECT_EQ(availableSearchScopes(facts, true), QSet<SearchScope>{SearchScope::everywhere});

  facts.chatsTabAvailable = true;
  facts.contactsTabAvailable = true;
  facts.canViewMembershipModule = true;
  facts.moduleScopesOn = {SearchScope::songs, SearchScope::events};
  const QSet<SearchScope> outside = availableSearchScopes(facts, false);
  EXPECT_EQ(outside, (QSet<SearchScope>{SearchScope::everywhere, SearchScope::chats, SearchScope::messages,
                                        SearchScope::channels, SearchScope::contacts, SearchScope::people,
                                        SearchScope::songs, SearchScope::events}));
  const QSet<SearchScope> inChat = availableSearchScopes(facts, true);
  EXPECT_TRUE(inChat.contains(SearchScope::files));
  EXPECT_TRUE(inChat.contains(SearchScope::links));

  facts.guestInActiveWorkspace = true;
  const QSet<SearchScope> guest = availableSearchScopes(facts, true);
  EXPECT_FALSE(guest.contains(SearchScope::people));
  EXPECT_FALSE(guest.contains(SearchScope::channels));
  EXPECT_TRUE(guest.contains(SearchScope::chats));
}

TEST(SearchSectionLocationTest, HomeShowsTheShellsSectionAndOtherPathsStandForThemselves) {
  auto table = std::make_shared<std::vector<foundation::Route>>();
  for (const auto& p : {u"/splash"_s, u"/home"_s, u"/contacts"_s}) {
    table->push_back(foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
  }
  foundation::ProviderContainer container({appRouteTableProvider.overrideWithValue(table)});
  container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  const auto router = container.read(appRouterProvider);
  foundation::drainMicrotasks();
  ASSERT_EQ(router->location(), u"/home"_s);
  auto section = container.read(searchSectionLocationProvider.notifier());
  foundation::drainMicrotasks();
  EXPECT_EQ(section->state(), std::nullopt) << "nothing published yet";

  section->publishShellSection(u"/chat"_s);
  EXPECT_EQ(section->state(), u"/chat"_s);
  EXPECT_TRUE(inSearchSection(section->state()));

  router->go(u"/contacts"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(section->state(), u"/contacts"_s);
  router->go(u"/home"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(section->state(), u"/chat"_s);
}

}  // namespace
}  // namespace halvoren
