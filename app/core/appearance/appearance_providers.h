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
extern const foundation::Provider<AppearanceSettings> initialAppearanceProvider;

// Where the appearance rows are written; the key-value DAO overrides it.
extern const foundation::Provider<std::shared_ptr<KvStringWriter>> appearanceKvWriterProvider;

extern const foundation::NotifierProvider<AppearanceController> appearanceControllerProvider;

}  // namespace halvoren
