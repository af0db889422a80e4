#include "app/l10n/locale_resolution.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/share_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

const QString kGermanError =
    u"AppLocalizations.delegate failed to load unsupported locale \"de\". This is likely an issue with the "
    "localizations generation tool. Please report it, with the steps that led here and the localization "
    "configuration that was used."_s;

TEST(LocaleResolutionTest, OnlyEnglishAndRussianAreSupportedWhateverTheCountry) {
  for (const QString& name : {u"en"_s, u"en_US"_s, u"en-GB"_s, u"ru"_s, u"ru_RU"_s, u"ru-UA"_s, u"RU"_s}) {
    EXPECT_TRUE(isSupportedLocale(name)) << name.toStdString();
  }
  for (const QString& name : {u"de"_s, u"de_DE"_s, u"uk_UA"_s, u""_s, u"C"_s, u"eng"_s}) {
    EXPECT_FALSE(isSupportedLocale(name)) << name.toStdString();
  }
  EXPECT_TRUE(isSupportedLocale(QLocale(QLocale::Russian, QLocale::Kazakhstan)));
  EXPECT_FALSE(isSupportedLocale(QLocale(QLocale::German, QLocale::Germany)));
  EXPECT_EQ(supportedLanguageCodes(), (QStringList{u"en"_s, u"ru"_s}));
}

TEST(LocaleResolutionTest, LookupGivesTheLanguagesCatalogueOrTheUnsupportedLocaleError) {
  EXPECT_EQ(lookupAppLocalizations(u"en_AU"_s).localeName(), u"en"_s);
  EXPECT_EQ(lookupAppLocalizations(QLocale(QLocale::Russian, QLocale::Belarus)).localeName(), u"ru"_s);
  EXPECT_EQ(lookupAppLocalizations(u"ru"_s).shareSheetFailed(), u"Не удалось открыть меню «Поделиться»"_s);
  try {
    lookupAppLocalizations(u"de"_s);
    FAIL() << "German was accepted";
  } catch (const UnsupportedLocaleError& e) {
    EXPECT_EQ(e.message(), kGermanError);
  }
  try {
    lookupAppLocalizations(QLocale(QLocale::German, QLocale::Austria));
    FAIL() << "German was accepted";
  } catch (const UnsupportedLocaleError& e) {
    EXPECT_TRUE(
        e.message().startsWith(u"AppLocalizations.delegate failed to load unsupported locale \"de_AT\"."_s))
        << e.what();
  }
}

TEST(LocaleResolutionTest, WindowsUseTheStoredChoiceElseTheFirstSpokenSystemLanguageElseEnglish) {
  const QStringList german{u"de-DE"_s, u"de"_s};
  struct Case {
    std::optional<QString> stored;
    QStringList system;
    QString expected;
  } cases[] = {
      {u"ru"_s, german, u"ru"_s},
      {u"en"_s, {u"ru-RU"_s}, u"en"_s},
      {u"de"_s, {u"ru-RU"_s}, u"en"_s},  // a stored language that cannot be shown
      {std::nullopt, german, u"en"_s},
      {std::nullopt, {u"ru-RU"_s, u"ru"_s}, u"ru"_s},
      {std::nullopt, {u"de-DE"_s, u"ru-RU"_s, u"en-US"_s}, u"ru"_s},
      {std::nullopt, {}, u"en"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenLanguageCode(c.stored, c.system), c.expected)
        << (c.stored ? c.stored->toStdString() : "none") << " / " << c.system.join(u',').toStdString();
  }
}

TEST(LocaleResolutionTest, TextsOutsideWindowsFallBackToRussian) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  EXPECT_EQ(localizationsOutsideScreens(std::nullopt, german).localeName(), u"ru"_s);
  EXPECT_EQ(localizationsOutsideScreens(std::nullopt, british).localeName(), u"en"_s);
  EXPECT_EQ(localizationsOutsideScreens(u"en"_s, german).localeName(), u"en"_s);
  EXPECT_EQ(localizationsOutsideScreens(u"ru"_s, british).localeName(), u"ru"_s);
  EXPECT_EQ(localizationsOutsideScreens(u"de"_s, british).localeName(), u"ru"_s);
}

TEST(LocaleResolutionTest, AWidgetTakesTheTextsOfItsWindowsLocale) {
  QWidget window;
  QWidget* child = new QWidget(&window);
  struct Case {
    QLocale window;
    QString language;
    QString sheetFailed;
  } cases[] = {
      {QLocale(u"ru"_s), u"ru"_s, u"Не удалось открыть меню «Поделиться»"_s},
      {QLocale(u"en"_s), u"en"_s, u"Couldn’t open the share sheet"_s},
      {QLocale(QLocale::German), u"en"_s, u"Couldn’t open the share sheet"_s},  // a language not spoken
  };
  for (const Case& c : cases) {
    window.setLocale(c.window);
    const ShareStrings texts = ShareStrings::of(child);
    EXPECT_EQ(texts.shareSheetFailed(), c.sheetFailed) << c.window.name().toStdString();
    EXPECT_EQ(texts.localeName(), c.language) << c.window.name().toStdString();
    EXPECT_EQ(textsLocaleName(child), c.language) << c.window.name().toStdString();
  }
  EXPECT_THROW(ShareStrings::of(nullptr), Error);
  EXPECT_THROW(textsLocaleName(nullptr), Error);
}

}  // namespace
}  // namespace halvoren
