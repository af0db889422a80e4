// ctest-label: realtime (the local database answers from its own thread)
// The brand bar shows for users of more than one workspace, with the active one's name, and draws nothing
// otherwise; a "LOGO" kind's logo names the active workspace even before its entry is known.
#include "app/features/membership/presentation/workspace_brand_bar.h"

#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/presentation/workspace_kind_logo.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class WorkspaceBrandBarTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key == u"GET /api/v1/workspaces"_s) {
        Json list = Json::array();
        for (qint64 id : workspaceIds) {
          list.push_back({{"id", id},
                          {"name", id == 12 ? "Grace Church" : "Riverside"},
                          {"slug", "s"},
                          {"type", "CHURCH"},
                          {"role", "Member"},
                          {"memberCount", 3}});
        }
        return testing::envelopeReply(list);
      }
      return FakeReply::json(404, {{"success", false}});
    });
  }
  void TearDown() override {
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  // The container of a user whose active workspace is `active`, once the workspace list has arrived.
  void signInWith(QList<qint64> ids, qint64 active = 12) {
    workspaceIds = std::move(ids);
    container = makeContainer(
        {initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QString::number(active)))});
    auto watch = container->listen(myWorkspacesProvider, [](const auto&...) {});
    ASSERT_TRUE(foundation::testing::spinUntil(
        [this] { return container->read(myWorkspacesProvider).valueOrNull() != nullptr; }, 10s));
  }

  QList<qint64> workspaceIds;
};

TEST_F(WorkspaceBrandBarTest, ShownOnlyForMoreThanOneWorkspaceWithAnActiveEntry) {
  struct Case {
    QList<qint64> ids;
    bool shown;
  };
  const Case cases[] = {{{}, false}, {{12}, false}, {{15, 16}, false}, {{12, 15}, true}};
  for (const Case& c : cases) {
    signInWith(c.ids);
    WorkspaceBrandBar bar(*container);
    foundation::testing::spinUntil([&] { return bar.isShown() == c.shown; }, 10s);
    EXPECT_EQ(bar.isShown(), c.shown) << c.ids.size() << " workspaces";
    if (c.shown) {
      EXPECT_EQ(bar.name(), u"Grace Church"_s);
      EXPECT_EQ(bar.accessibleDescription(), u"Grace Church"_s) << "the space it shows is heard";
      EXPECT_GT(bar.sizeHint().width(), 24);
      EXPECT_TRUE(bar.isEnabled());
    } else {
      EXPECT_EQ(bar.sizeHint(), QSize(0, 0)) << "an empty box takes no room";
      EXPECT_FALSE(bar.isEnabled()) << "nothing to tap";
    }
    container.reset();
    settleDatabase();
  }
}

TEST_F(WorkspaceBrandBarTest, TheKindLogoSeedsItsColourWithTheActiveIdWithoutAnEntry) {
  signInWith({15, 16}, 13);
  WorkspaceKindLogo logo(*container, 26, Qt::blue, true);
  EXPECT_EQ(logo.sizeHint(), QSize(26, 26));
  EXPECT_EQ(logo.avatar()->avatarSize(), 20);
  EXPECT_EQ(logo.avatar()->showing(), HalvorenAvatar::Showing::initials) << "no entry: no picture";
  EXPECT_EQ(logo.avatar()->backgroundColor(), halvorenAccentColor(logo.avatar(), 13));
  EXPECT_NE(logo.avatar()->backgroundColor(), halvorenAccentColor(logo.avatar(), 0));
}

}  // namespace
}  // namespace halvoren
