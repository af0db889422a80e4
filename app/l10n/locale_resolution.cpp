#include "app/l10n/locale_resolution.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/texts_locale.h"

#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kRussian = QStringLiteral("ru");

const AppLocalizations& english() {
  static const AppLocalizationsEn catalogue;
  return catalogue;
}

const AppLocalizations& russian() {
  static const AppLocalizationsRu catalogue;
  return catalogue;
}

// QLocale reports the current code of a language, so deprecated codes arrive already replaced.
QString languageOfLocale(const QLocale& locale) { return QLocale::languageToCode(locale.language()); }

const AppLocalizations& lookupLanguage(const QString& language, const QString& localeName) {
  if (language == kEnglish) return english();
  if (language == kRussian) return russian();
  throw UnsupportedLocaleError(
      QStringLiteral(
          "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an "
          "issue with the localizations generation tool. Please report it, with the steps that led "
          "here and the localization configuration that was used.")
          .arg(localeName));
}

}  // namespace

QStringList supportedLanguageCodes() { return {kEnglish, kRussian}; }

QString languageCodeOf(const QString& localeName) {
  qsizetype end = 0;
  while (end < localeName.size() && localeName[end].isLetter()) ++end;
  return localeName.left(end).toLower();
}

bool isSupportedLocale(const QString& localeName) {
  return supportedLanguageCodes().contains(languageCodeOf(localeName));
}

bool isSupportedLocale(const QLocale& locale) {
  return supportedLanguageCodes().contains(languageOfLocale(locale));
}

const AppLocalizations& lookupAppLocalizations(const QString& localeName) {
  return lookupLanguage(languageCodeOf(localeName), localeName);
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
  return lookupLanguage(languageOfLocale(locale), locale.name());
}

QString screenLanguageCode(const std::optional<QString>& stored, const QStringList& systemLanguages) {
  // A stored choice is used as it is; one the client does not speak falls back to the first supported
  // language rather than to the system's, as any locale the windows cannot show does.
  if (stored) return isSupportedLocale(*stored) ? languageCodeOf(*stored) : kEnglish;
  for (const QString& preferred : systemLanguages) {
    if (isSupportedLocale(preferred)) return languageCodeOf(preferred);
  }
  return kEnglish;
}

const AppLocalizations& localizationsOutsideScreens(const std::optional<QString>& stored,
                                                    const QLocale& system) {
  if (stored) return isSupportedLocale(*stored) ? lookupAppLocalizations(*stored) : russian();
  return isSupportedLocale(system) ? lookupAppLocalizations(system) : russian();
}

const AppLocalizations& AppLocalizations::of(const QWidget* widget) {
  if (!widget) throw foundation::StateError(QStringLiteral("AppLocalizations::of needs a widget"));
  // Every window of the client carries English or Russian; a widget outside them shows English, as the
  // windows do for a language they cannot show.
  const QLocale locale = widget->locale();
  return isSupportedLocale(locale) ? lookupAppLocalizations(locale) : english();
}

QString textsLocaleName(const QWidget* widget) { return AppLocalizations::of(widget).localeName(); }

}  // namespace halvoren
