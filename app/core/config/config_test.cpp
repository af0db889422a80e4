#include "app/core/config/app_environment.h"
#include "app/core/config/app_image_path.h"
#include "app/core/config/app_version.h"
#include "app/core/config/config_providers.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(AppEnvironmentTest, FromStringMatchesNamesIgnoringCaseAndFallsBackToBeta) {
  const struct {
    QString name;
    AppEnvironment::Value expected;
  } cases[] = {
      {u"prod"_s, AppEnvironment::prod},   {u"PROD"_s, AppEnvironment::prod},
      {u"Prod"_s, AppEnvironment::prod},   {u"dev"_s, AppEnvironment::dev},
      {u"staging"_s, AppEnvironment::staging}, {u"qa"_s, AppEnvironment::beta},
      {u""_s, AppEnvironment::beta},       {u" prod"_s, AppEnvironment::beta},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppEnvironment::fromString(c.name).value(), c.expected) << qPrintable(c.name);
  }
  EXPECT_EQ(AppEnvironment::resolve().value(), AppEnvironment::prod);
  EXPECT_EQ(AppEnvironment(AppEnvironment::staging).toString(), u"AppEnvironment.staging"_s);
}

TEST(AppEnvironmentTest, EndpointsHaveTheFixedFormsAndLocalOverrides) {
  for (AppEnvironment env : AppEnvironment::values()) {
    EXPECT_FALSE(env.apiBaseUrl().endsWith(u'/')) << qPrintable(env.name());
    EXPECT_TRUE(env.apiBaseUrl().startsWith(u"https://"_s)) << qPrintable(env.name());
    EXPECT_TRUE(env.realtimeUrl().endsWith(u"/connection/websocket"_s)) << qPrintable(env.name());
    if (env != AppEnvironment::dev) {
      EXPECT_TRUE(env.realtimeUrl().startsWith(u"wss://"_s)) << qPrintable(env.name());
    }
  }
  AppEnvironment dev = AppEnvironment::dev;
  EXPECT_EQ(dev.realtimeUrl(), u"ws://localhost:8000/connection/websocket"_s);
  EXPECT_EQ(dev.cdnBaseUrl(), u"http://localhost:9000"_s);

  qputenv("HALVOREN_API_BASE_URL", "http://127.0.0.1:4010");
  EXPECT_EQ(AppEnvironment(AppEnvironment::prod).apiBaseUrl(), u"http://127.0.0.1:4010"_s);
  qputenv("HALVOREN_API_BASE_URL", "");
  EXPECT_EQ(AppEnvironment(AppEnvironment::prod).apiBaseUrl(), u"https://api.halvoren.app"_s);
  qunsetenv("HALVOREN_API_BASE_URL");
}

TEST(AppVersionTest, DisplayAndHeaderForms) {
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u"57"_s}.display()), u"1.4.0 (57)"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u"57"_s}.header()), u"1.4.0+57"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u""_s}.display()), u"1.4.0"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u""_s}.header()), u"1.4.0+"_s);
}

TEST(AppImagePathTest, TrimsAndTreatsBlankAsNone) {
  qunsetenv("APPIMAGE");
  EXPECT_EQ(appImagePath(), std::nullopt);
  qputenv("APPIMAGE", "");
  EXPECT_EQ(appImagePath(), std::nullopt);
  qputenv("APPIMAGE", "  \t ");
  EXPECT_EQ(appImagePath(), std::nullopt);
  qputenv("APPIMAGE", "  /opt/My Apps/halvoren.AppImage \n");
  EXPECT_EQ(appImagePath(), std::optional<QString>(u"/opt/My Apps/halvoren.AppImage"_s));
  qunsetenv("APPIMAGE");
}

TEST(ConfigProvidersTest, EnvironmentMustBeOverriddenOthersHaveDefaults) {
  foundation::ProviderContainer container;
  try {
    container.read(appEnvironmentProvider);
    FAIL() << "expected a not-implemented error";
  } catch (const foundation::ProviderNotImplementedError& e) {
    EXPECT_TRUE(e.message().contains(u"appEnvironmentProvider must be overridden with the active AppEnvironment"_s));
  }
  EXPECT_EQ(container.read(appDistributionProvider), AppDistribution::play);
  EXPECT_EQ(container.read(appVersionProvider), std::nullopt);
  EXPECT_EQ(appDistributionToString(AppDistribution::play), u"AppDistribution.play"_s);
}

}  // namespace
}  // namespace halvoren
