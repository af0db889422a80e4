// The appearance providers: the appearance known at start, the key-value writer the controller persists
// through, and the controller itself.
//
//   ProviderContainer container({
//       initialAppearanceProvider.overrideWithValue(appearanceFromKvMap(bootKv)),
//       appearanceKvWriterProvider.overrideWithValue(kvDao),                 // KvDao implements
//       KvStringWriter
//   });
//   ThemeMode mode = container.read(appearanceControllerProvider).themeMode;
//   spawn(container.read(appearanceControllerProvider.notifier())->setThemeMode(ThemeMode::dark),
//   u"[appearance]"_s);
//
// UI thread only.
#pragma once

#include "app/core/appearance/appearance_controller.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

namespace halvoren {

// The defaults until start-up overrides it with the stored appearance.
inline const auto initialAppearanceProvider = foundation::Provider<AppearanceSettings>::keepAlive(
    QStringLiteral("initialAppearanceProvider"), [](foundation::Ref&) { return AppearanceSettings{}; });

// Where the appearance rows are written; the key-value DAO overrides it.
inline const auto appearanceKvWriterProvider =
    foundation::Provider<std::shared_ptr<KvStringWriter>>::mustOverride(
        QStringLiteral("appearanceKvWriterProvider"),
        QStringLiteral("appearanceKvWriterProvider must be overridden with the key-value DAO"));

inline const auto appearanceControllerProvider =
    foundation::NotifierProvider<AppearanceController>::keepAlive(
        QStringLiteral("appearanceControllerProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AppearanceController>(ref.read(initialAppearanceProvider),
                                                        ref.read(appearanceKvWriterProvider));
        });

}  // namespace halvoren
