#include "app/core/appearance/appearance_providers.h"

namespace halvoren {

const foundation::Provider<AppearanceSettings> initialAppearanceProvider =
    foundation::Provider<AppearanceSettings>::keepAlive(
        QStringLiteral("initialAppearanceProvider"), [](foundation::Ref&) { return AppearanceSettings{}; });

const foundation::Provider<std::shared_ptr<KvStringWriter>> appearanceKvWriterProvider =
    foundation::Provider<std::shared_ptr<KvStringWriter>>::mustOverride(
        QStringLiteral("appearanceKvWriterProvider"),
        QStringLiteral("appearanceKvWriterProvider must be overridden with the key-value DAO"));

const foundation::NotifierProvider<AppearanceController> appearanceControllerProvider =
    foundation::NotifierProvider<AppearanceController>::keepAlive(
        QStringLiteral("appearanceControllerProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AppearanceController>(ref.read(initialAppearanceProvider),
                                                        ref.read(appearanceKvWriterProvider));
        });

}  // namespace halvoren
