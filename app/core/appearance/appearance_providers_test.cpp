#include "app/core/appearance/appearance_providers.h"

#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class NullKvWriter : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

TEST(AppearanceProvidersTest, ControllerStartsFromTheInitialAppearance) {
  foundation::ProviderContainer container({
      initialAppearanceProvider.overrideWithValue(
          appearanceFromKvMap({{QStringLiteral("settings.theme_mode"), QStringLiteral("dark")}})),
      appearanceKvWriterProvider.overrideWithValue(std::make_shared<NullKvWriter>()),
  });
  EXPECT_EQ(container.read(appearanceControllerProvider).themeMode, ThemeMode::dark);
  auto controller = container.read(appearanceControllerProvider.notifier());
  foundation::testing::runAsync([controller]() { return controller->setFontScale(1.2); });
  EXPECT_DOUBLE_EQ(container.read(appearanceControllerProvider).fontScale, 1.2);
}

TEST(AppearanceProvidersTest, DefaultsWithoutStartUpOverride) {
  foundation::ProviderContainer container(
      {appearanceKvWriterProvider.overrideWithValue(std::make_shared<NullKvWriter>())});
  EXPECT_EQ(container.read(appearanceControllerProvider), AppearanceSettings{});
}

}  // namespace
}  // namespace halvoren
