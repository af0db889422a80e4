#include "app/core/config/app_environment.h"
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
      {u"prod"_s, AppEnvironment::prod},       {u"PROD"_s, AppEnvironment::prod},
      {u"Prod"_s, AppEnvironment::prod},       {u"dev"_s, AppEnvironment::dev},
      {u"staging"_s, AppEnvironment::staging}, {u"qa"_s, AppEnvironment::beta},
      {u""_s, AppEnvironment::beta},           {u" prod"_s, AppEnvironment::beta},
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

TEST(AppEnvironmentTest, OverridesTakePlainHttpOnlyOnThisMachineAndInProductionOnlyALocalBackend) {
  const struct {
    const char* variable;
    QString value;
    bool takenInStaging;
    bool takenInProduction;
  } cases[] = {
      {"HALVOREN_API_BASE_URL", u"http://127.0.0.1:4010"_s, true, true},
      {"HALVOREN_API_BASE_URL", u"http://127.8.9.10:4010"_s, true, true},
      {"HALVOREN_API_BASE_URL", u"http://localhost:4010"_s, true, true},
      {"HALVOREN_API_BASE_URL", u"http://[::1]:4010"_s, true, true},
      {"HALVOREN_API_BASE_URL", u"https://127.0.0.1:4010"_s, true, true},
      {"HALVOREN_API_BASE_URL", u"http://api.example.org"_s, false, false},
      {"HALVOREN_API_BASE_URL", u"http://10.0.0.5:4010"_s, false, false},
      {"HALVOREN_API_BASE_URL", u"http://localhost.example.org"_s, false, false},
      {"HALVOREN_API_BASE_URL", u"http://127.0.0.1.example.org"_s, false, false},
      {"HALVOREN_API_BASE_URL", u"https://api.example.org"_s, true, false},
      {"HALVOREN_API_BASE_URL", u"ftp://127.0.0.1"_s, false, false},
      {"HALVOREN_API_BASE_URL", u"/relative"_s, false, false},
      {"HALVOREN_CDN_BASE_URL", u"http://cdn.example.org"_s, false, false},
      {"HALVOREN_CDN_BASE_URL", u"http://127.0.0.1:9000"_s, true, true},
      {"HALVOREN_WEB_BASE_URL", u"https://web.example.org"_s, true, false},
      {"HALVOREN_REALTIME_URL", u"wss://127.0.0.1:8000/connection/websocket"_s, true, true},
      {"HALVOREN_REALTIME_URL", u"ws://rt.example.org/connection/websocket"_s, false, false},
      {"HALVOREN_REALTIME_URL", u"https://127.0.0.1:8000/connection/websocket"_s, false, false},
  };
  const auto read = [](AppEnvironment env, const char* variable) {
    const QByteArray name(variable);
    if (name == "HALVOREN_API_BASE_URL") return env.apiBaseUrl();
    if (name == "HALVOREN_CDN_BASE_URL") return env.cdnBaseUrl();
    if (name == "HALVOREN_WEB_BASE_URL") return env.webBaseUrl();
    return env.realtimeUrl();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " = " + c.value.toStdString());
    qputenv(c.variable, c.value.toUtf8());
    for (const auto& [env, taken] : {std::pair{AppEnvironment(AppEnvironment::staging), c.takenInStaging},
                                     std::pair{AppEnvironment(AppEnvironment::prod), c.takenInProduction}}) {
      SCOPED_TRACE(env.name().toStdString());
      EXPECT_EQ(read(env, c.variable) == c.value, taken);
      EXPECT_EQ(env.refusedOverrides().contains(QString::fromLatin1(c.variable)), !taken);
    }
    qunsetenv(c.variable);
  }
}

TEST(AppEnvironmentTest, TestEquipmentRunsInProductionOnlyAgainstALocalBackend) {
  qunsetenv("HALVOREN_API_BASE_URL");
  EXPECT_FALSE(AppEnvironment(AppEnvironment::prod).allowsTestEquipment());
  EXPECT_TRUE(AppEnvironment(AppEnvironment::staging).allowsTestEquipment());
  qputenv("HALVOREN_API_BASE_URL", "http://127.0.0.1:4010");
  EXPECT_TRUE(AppEnvironment(AppEnvironment::prod).allowsTestEquipment());
  qputenv("HALVOREN_API_BASE_URL", "https://api.example.org");
  EXPECT_FALSE(AppEnvironment(AppEnvironment::prod).allowsTestEquipment());
  qunsetenv("HALVOREN_API_BASE_URL");
}

TEST(AppVersionTest, DisplayAndHeaderForms) {
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u"57"_s}.display()), u"1.4.0 (57)"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u"57"_s}.header()), u"1.4.0+57"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u""_s}.display()), u"1.4.0"_s);
  EXPECT_EQ((AppVersion{u"1.4.0"_s, u""_s}.header()), u"1.4.0+"_s);
}

TEST(ConfigProvidersTest, EnvironmentMustBeOverriddenOthersHaveDefaults) {
  foundation::ProviderContainer container;
  try {
    container.read(appEnvironmentProvider);
    FAIL() << "expected a not-implemented error";
  } catch (const foundation::ProviderNotImplementedError& e) {
    EXPECT_TRUE(
        e.message().contains(u"appEnvironmentProvider must be overridden with the active AppEnvironment"_s));
  }
  EXPECT_EQ(container.read(appDistributionProvider), AppDistribution::play);
  EXPECT_EQ(container.read(appVersionProvider), std::nullopt);
  EXPECT_EQ(appDistributionToString(AppDistribution::play), u"AppDistribution.play"_s);
}

}  // namespace
}  // namespace halvoren
