// SettingsAppearanceScreen: the text size, the colour theme and the chat background, with a live preview.
// Every change goes straight to the appearance controller, which applies it everywhere at once and keeps it.
//
//   new SettingsAppearanceScreen(container, [pane] { pane->clear(); });   // the pane's section
//   new SettingsAppearanceScreen(container, {});                           // the route
//
// Keys: "settings-appearance-font-slider", "settings-appearance-font-label", "settings-appearance-theme-"
// + "system" / "light" / "dark". UI thread only.
#pragma once

#include "app/core/appearance/appearance_settings.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>

class QSlider;

namespace halvoren {

class HalvorenFormRow;
class KitLabel;
class RebuiltScrollPage;
struct ScrollPage;

// The slider's value snapped to a step of 0.05 (the value times 20, rounded, over 20).
double snapFontScale(double value);
// "System" (the given text) at exactly 1.0, else the percentage ("85%" … "130%").
QString fontScaleLabel(double fontScale, const QString& systemText);

class SettingsAppearanceScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsAppearanceScreen(foundation::ProviderContainer& container, std::function<void()> onClose,
                           QWidget* parent = nullptr);

  QSlider* fontSlider() const { return slider_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void addFontSize(const ScrollPage& page);
  void addTheme(const ScrollPage& page);
  void sync(const AppearanceSettings& settings);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  RebuiltScrollPage* body_ = nullptr;
  QSlider* slider_ = nullptr;
  KitLabel* fontLabel_ = nullptr;
  QList<QWidget*> themeChecks_;
  QList<HalvorenFormRow*> themeRows_;
  bool shownDark_ = false;
};

}  // namespace halvoren
