#include "app/core/preferences/language_providers.h"

#include "app/l10n/app_localizations.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(LanguageProvidersTest, ProvidersFollowTheStoredChoiceAndTheSystem) {
  foundation::ProviderContainer container({
      initialLocaleProvider.overrideWithValue(std::optional<AppLocale>()),
      systemLocaleProvider.overrideWithValue(QLocale(QLocale::German, QLocale::Germany)),
  });
  EXPECT_EQ(container.read(screenLanguageCodeProvider), u"en"_s);
  EXPECT_EQ(container.read(localizationsOutsideScreensProvider)->localeName(), u"ru"_s);

  foundation::ProviderContainer chosen({
      initialLocaleProvider.overrideWithValue(std::optional<AppLocale>(AppLocale{u"ru"_s})),
      systemLocaleProvider.overrideWithValue(QLocale(QLocale::English, QLocale::UnitedStates)),
  });
  EXPECT_EQ(chosen.read(screenLanguageCodeProvider), u"ru"_s);
  EXPECT_EQ(chosen.read(localizationsOutsideScreensProvider)->localeName(), u"ru"_s);
}

}  // namespace
}  // namespace halvoren
