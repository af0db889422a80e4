// The languages the client speaks (English, then Russian) and how a catalogue is chosen:
//   - lookupAppLocalizations(locale): the catalogue of the locale's language; any other language throws
//     UnsupportedLocaleError. The country and script of the locale are ignored.
//   - screenLanguageCode(stored, systemLanguages): the language of the windows — the stored choice (the
//     language code the preferences keep), else the first of the system's preferred languages that the
//     client speaks, else English. The root view sets it as the window's locale, where the texts' accessors
//     (<Topic>Strings::of(widget)) find it.
//   - localizationsOutsideScreens(stored, system): for texts built without a window (desktop notifications,
//     search sources) — the stored choice, else the system locale; Russian when that language is not spoken.
//
//   const AppLocalizations& texts = lookupAppLocalizations(u"ru_RU"_s);
//   window->setLocale(QLocale(screenLanguageCode(storedChoice, QLocale::system().uiLanguages())));
//
// The catalogues are constants that live until the process ends; call these on the UI thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

class AppLocalizations;

class UnsupportedLocaleError : public Error {
 public:
  using Error::Error;
};

// "en" then "ru": the order counts where a language has to be picked for a window.
QStringList supportedLanguageCodes();

// The language subtag of a locale name ("ru_RU", "en-GB", "ru"), lower case.
QString languageCodeOf(const QString& localeName);

bool isSupportedLocale(const QString& localeName);
bool isSupportedLocale(const QLocale& locale);

// Throws UnsupportedLocaleError for a language other than English or Russian.
const AppLocalizations& lookupAppLocalizations(const QString& localeName);
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

// "en" or "ru".
QString screenLanguageCode(const std::optional<QString>& stored, const QStringList& systemLanguages);

const AppLocalizations& localizationsOutsideScreens(const std::optional<QString>& stored,
                                                    const QLocale& system);

}  // namespace halvoren
