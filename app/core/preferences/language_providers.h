// The stored language choice (LocaleController) given to the text catalogue.
//
//   systemLocaleProvider: the system's locale (tests override it with a fixed one).
//   screenLanguageCodeProvider: "en" or "ru", the language the root view gives its windows.
//   localizationsOutsideScreensProvider: the catalogue for texts built without a window (desktop
//     notifications, search sources); Russian when neither the stored choice nor the system is English or
//     Russian.
//
//   const AppLocalizations& texts = *ref.watch(localizationsOutsideScreensProvider);
//
// They live here rather than in app/l10n so that the catalogue stays below app/core: the kit and app/core's
// notifications read its texts, and it reads no preference itself.
// UI thread only; the language and the catalogue follow the stored locale choice as it changes.
#pragma once

#include "app/core/preferences/locale_controller.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/di/provider.h"

#include <QtCore/QLocale>

namespace halvoren {

extern const foundation::Provider<QLocale> systemLocaleProvider;

extern const foundation::Provider<QString> screenLanguageCodeProvider;

// Never null: the catalogues live until the process ends.
extern const foundation::Provider<const AppLocalizations*> localizationsOutsideScreensProvider;

}  // namespace halvoren
