// AppearanceController: holds the user's AppearanceSettings, publishes every change at once and then persists
// it as key-value rows (a value equal to its default removes its row instead of storing it).
//
//   auto controller = std::make_shared<AppearanceController>(initialAppearance, kvWriter);
//   Subscription s = controller->addListener([](const auto&, const auto& next) { applyTheme(next.themeMode);
//   }); co_await controller->setThemeMode(ThemeMode::dark);
//
// UI thread only. The setters' writes run one after the other, each awaited; a failed write ends the setter
// with that failure and the published state stays (no rollback). A setter's writes carry on when the
// controller is disposed meanwhile (they touch only the writer, which they share).
#pragma once

#include "app/core/appearance/appearance_settings.h"
#include "app/core/appearance/kv_string_writer.h"

#include "foundation/reactive/state_notifier.h"

#include <memory>

namespace halvoren {

class AppearanceController : public foundation::StateNotifier<AppearanceSettings> {
 public:
  AppearanceController(AppearanceSettings initial, std::shared_ptr<KvStringWriter> writer);

  QCoro::Task<> setThemeMode(ThemeMode mode);
  QCoro::Task<> setFontScale(double scale);
  QCoro::Task<> setSolidBackground(quint32 argb);
  QCoro::Task<> setImageBackground(QString ref);
  QCoro::Task<> resetBackground();
  // Back to the defaults without touching storage (the session reset calls it); returns them.
  AppearanceSettings resetToDefaults();

 private:
  std::shared_ptr<KvStringWriter> writer_;
};

}  // namespace halvoren
