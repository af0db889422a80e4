// HalvorApp: the root view of the client. It shows the router's pages (RouterView of appRouterProvider)
// inside the global layers (root_layers.h), and keeps the whole app in step with the user's choices as they
// change: the light or dark theme with its palettes by the appearance's theme mode, the text scale by its
// font scale, and the language of the windows by the stored locale choice. The window title is "Halvoren".
//
//   auto* root = new HalvorApp(container);          // start-up, once the services are ready
//   root->resize(1280, 800);
//   root->show();
//
// Themes and the text scale are installed application-wide (setApplicationTheme), so dialogs in windows of
// their own follow them too; so is the language (ScreenLanguage: every window, those made later, and Qt's own
// texts). With the theme mode "system" the platform's brightness is followed
// (systemBrightnessProvider).
//
// A switch between light and dark blends the palettes over 200 ms; a new text scale applies at once. The
// blend runs on the widget clock (app/core/motion/widget_clock.h).
//
// UI thread only. Lives until the process ends; the container must outlive it.
#pragma once

#include "app/core/appearance/appearance_settings.h"
#include "app/core/language/screen_language.h"
#include "app/core/motion/clock_animation.h"
#include "app/core/theme/halvoren_theme.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider.h"
#include "foundation/router/router.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class RouterView;

// The platform's light or dark appearance, read from the application palette; tests override it.
Brightness platformBrightness();
extern const foundation::Provider<Brightness> systemBrightnessProvider;

// The platform's text scale. Desktop platforms offer none to applications, so it is 1.
inline constexpr double kSystemTextScale = 1.0;
// Text never grows past this many times its requested size, whatever the platform and user settings.
inline constexpr double kMaxTextScale = 1.3;

class HalvorApp : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Halvoren");

  explicit HalvorApp(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~HalvorApp() override;

  RouterView* routerView() const { return routerView_; }
  const std::shared_ptr<foundation::Router>& router() const { return router_; }
  // The theme installed for the app now.
  const HalvorenTheme& theme() const { return theme_; }
  // "en" or "ru".
  QString languageCode() const { return languageCode_; }

  // The theme for a theme mode, the platform's brightness and a font scale.
  static HalvorenTheme themeFor(ThemeMode mode, Brightness platform, double fontScale);
  // How long a switch between light and dark takes (linear).
  static constexpr std::chrono::milliseconds kThemeChangeDuration{200};

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyAppearance();
  void applyLanguage(const QString& code);

  foundation::ConsumerScope scope_;
  std::shared_ptr<foundation::Router> router_;
  RouterView* routerView_;
  QWidget* content_;
  std::optional<ThemeMode> themeMode_;
  std::optional<double> fontScale_;
  Brightness platform_ = Brightness::light;
  HalvorenTheme theme_;
  bool themeApplied_ = false;
  // The theme on screen while a switch runs, and the switch itself.
  HalvorenTheme shown_;
  HalvorenTheme from_;
  std::unique_ptr<ClockAnimation> themeChange_;
  QString languageCode_;
  ScreenLanguage language_;
};

}  // namespace halvoren
