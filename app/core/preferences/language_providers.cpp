#include "app/core/preferences/language_providers.h"

namespace halvoren {

namespace {

std::optional<QString> storedCode(const std::optional<AppLocale>& stored) {
  return stored ? std::optional<QString>(stored->languageCode) : std::nullopt;
}

}  // namespace

const foundation::Provider<QLocale> systemLocaleProvider = foundation::Provider<QLocale>::keepAlive(
    QStringLiteral("systemLocaleProvider"), [](foundation::Ref&) { return QLocale::system(); });

const foundation::Provider<QString> screenLanguageCodeProvider = foundation::Provider<QString>::keepAlive(
    QStringLiteral("screenLanguageCodeProvider"), [](foundation::Ref& ref) {
      return screenLanguageCode(storedCode(ref.watch(localeControllerProvider)),
                                ref.watch(systemLocaleProvider).uiLanguages());
    });

const foundation::Provider<const AppLocalizations*> localizationsOutsideScreensProvider =
    foundation::Provider<const AppLocalizations*>::keepAlive(
        QStringLiteral("localizationsOutsideScreensProvider"), [](foundation::Ref& ref) {
          return &localizationsOutsideScreens(storedCode(ref.watch(localeControllerProvider)),
                                              ref.watch(systemLocaleProvider));
        });

}  // namespace halvoren
