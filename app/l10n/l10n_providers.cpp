#include "app/l10n/l10n_providers.h"

namespace halvoren {

const foundation::Provider<QLocale> systemLocaleProvider = foundation::Provider<QLocale>::keepAlive(
    QStringLiteral("systemLocaleProvider"), [](foundation::Ref&) { return QLocale::system(); });

const foundation::Provider<QString> screenLanguageCodeProvider = foundation::Provider<QString>::keepAlive(
    QStringLiteral("screenLanguageCodeProvider"), [](foundation::Ref& ref) {
      return screenLanguageCode(ref.watch(localeControllerProvider),
                                ref.watch(systemLocaleProvider).uiLanguages());
    });

const foundation::Provider<const AppLocalizations*> localizationsOutsideScreensProvider =
    foundation::Provider<const AppLocalizations*>::keepAlive(
        QStringLiteral("localizationsOutsideScreensProvider"), [](foundation::Ref& ref) {
          return &localizationsOutsideScreens(ref.watch(localeControllerProvider),
                                              ref.watch(systemLocaleProvider));
        });

}  // namespace halvoren
