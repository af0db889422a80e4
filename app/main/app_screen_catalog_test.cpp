#include "app/main/app_screen_catalog.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/ui/media/avatar_viewer_screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

// A screen registered under a pattern that is not a row of the table would never be shown: the feature and
// the table disagree on the location.
TEST(AppScreenCatalogTest, EveryRegisteredScreenIsARowOfTheRouteTable) {
  const auto registry = buildAppScreenRegistry();
  const QStringList rows = appRouteScreenKeys();
  for (const QString& pattern : registry->patterns()) {
    EXPECT_TRUE(rows.contains(pattern)) << pattern.toStdString();
  }
  for (const char* pattern : {"/splash", "/market", "/auth/phone", "/auth/otp", "/home", "/maintenance",
                              "/profile-setup", "/avatar-viewer"}) {
    EXPECT_TRUE(registry->hasScreen(QString::fromLatin1(pattern))) << pattern;
  }
}

TEST(AppScreenCatalogTest, AvatarViewerNeedsItsArguments) {
  const auto registry = buildAppScreenRegistry();
  const auto* build = registry->builder(QStringLiteral("/avatar-viewer"));
  ASSERT_NE(build, nullptr);
  foundation::ProviderContainer container;
  foundation::RouteState state;
  EXPECT_EQ((*build)(container, state), nullptr);

  state.extra = std::make_shared<const AvatarViewerArgs>(
      AvatarViewerArgs{.avatarUrl = QStringLiteral("https://cdn/a.png")});
  EXPECT_TRUE(registry->extraIs(QString::fromLatin1(RouteExtraTypes::kAvatarViewerArgs), state.extra));
  std::unique_ptr<QWidget> screen((*build)(container, state));
  EXPECT_NE(screen, nullptr);
}

}  // namespace
}  // namespace halvoren
