#include "app/main/root/halvor_app.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/view/router_view.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/theme/theme_lookup.h"
#include "app/main/root/map_tile_cache_loader.h"
#include "app/main/root/root_layers.h"
#include "app/main/root/user_scaled_text_scaler.h"

#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace halvoren {

Brightness platformBrightness() {
  // Qt 6.4 has no colour-scheme query; a dark window colour is what a dark platform theme gives.
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightness() < 128 ? Brightness::dark : Brightness::light;
}

namespace {

template <typename P>
std::optional<P> lerpPalette(const std::optional<P>& a, const std::optional<P>& b, double t) {
  if (!a || !b) return b;
  return a->lerp(&*b, t);
}

// The theme `t` of the way from `a` to `b`: blended palettes, the brightness of the nearer end, b's text
// scale.
HalvorenTheme lerpTheme(const HalvorenTheme& a, const HalvorenTheme& b, double t) {
  HalvorenTheme out = b;
  out.brightness = t < 0.5 ? a.brightness : b.brightness;
  out.colors = lerpPalette(a.colors, b.colors, t);
  out.kitPalette = lerpPalette(a.kitPalette, b.kitPalette, t);
  out.liquidGlass = lerpPalette(a.liquidGlass, b.liquidGlass, t);
  out.kit = lerpPalette(a.kit, b.kit, t);
  return out;
}

bool samePalettes(const HalvorenTheme& a, const HalvorenTheme& b) {
  return a.brightness == b.brightness && a.colors == b.colors && a.kitPalette == b.kitPalette &&
         a.liquidGlass == b.liquidGlass && a.kit == b.kit;
}

}  // namespace

HalvorApp::HalvorApp(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), router_(container.read(appRouterProvider)) {
  setObjectName(QStringLiteral("halvoren-app"));
  setWindowTitle(kTitle);
  // Animations and toasts inside the root view run on the client's one clock (a fake one in tests).
  setWidgetClock(this, container.read(foundation::clockProvider));
  // Every map inside the window draws the tiles of the client's tile cache.
  setMapTileLoader(this, std::make_shared<MapTileCacheLoader>(container));
  themeChange_ = std::make_unique<ClockAnimation>(clockOf(this), kThemeChangeDuration);
  themeChange_->setOnTick([this] {
    shown_ = themeChange_->value() >= 1.0 ? theme_ : lerpTheme(from_, theme_, themeChange_->value());
    setApplicationTheme(shown_);
  });

  // The appearance first: the pages are built under the right theme and language.
  scope_.watch(systemBrightnessProvider, [this](Brightness brightness) {
    platform_ = brightness;
    if (themeMode_ == ThemeMode::system) applyAppearance();
  });
  scope_.watch(appearanceControllerProvider, [this](const AppearanceSettings& settings) {
    // Only the theme mode and the font scale matter here; the chat background changes nothing.
    if (themeMode_ == settings.themeMode && fontScale_ == settings.fontScale) return;
    themeMode_ = settings.themeMode;
    fontScale_ = settings.fontScale;
    applyAppearance();
  });
  scope_.watch(screenLanguageCodeProvider, [this](const QString& code) { applyLanguage(code); });

  routerView_ = new RouterView(router_);
  RootLayerContext context{container, this, router_};
  QWidget* content = routerView_;
  const RootLayerList layers = container.read(rootLayerFactoriesProvider);
  if (layers) {
    for (auto it = layers->rbegin(); it != layers->rend(); ++it) {
      if (*it) content = (*it)(context, content);
    }
  }
  content_ = content;
  content_->setParent(this);
  content_->show();
}

HalvorApp::~HalvorApp() {
  // The pages go before the subscriptions and the container they read.
  delete content_;
}

HalvorenTheme HalvorApp::themeFor(ThemeMode mode, Brightness platform, double fontScale) {
  const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && platform == Brightness::dark);
  HalvorenTheme theme = dark ? HalvorenTheme::dark() : HalvorenTheme::light();
  theme.textScale = UserScaledTextScaler(LinearTextScaler{kSystemTextScale}, fontScale)
                        .clampedTextScaleFactor(kMaxTextScale);
  return theme;
}

void HalvorApp::applyAppearance() {
  HalvorenTheme next = themeFor(themeMode_.value_or(ThemeMode::system), platform_, fontScale_.value_or(1.0));
  if (themeApplied_ && next == theme_) return;
  const bool blend = themeApplied_ && !samePalettes(shown_, next);
  theme_ = std::move(next);
  themeApplied_ = true;
  if (blend) {
    // From what is on screen now, also when a switch is still running.
    from_ = shown_;
    themeChange_->setValue(0.0);
    themeChange_->forward();
  } else {
    themeChange_->stop();
    shown_ = theme_;
    setApplicationTheme(shown_);
  }
  // Sizes follow the text scale: layouts measure again.
  refreshThemed(this);
}

void HalvorApp::applyLanguage(const QString& code) {
  if (code == languageCode_) return;
  languageCode_ = code;
  // Every window (this one's, the sheets and dialogs in it, windows of their own, later ones) and Qt's own texts.
  language_.apply(QLocale(code));
}

void HalvorApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  content_->setGeometry(rect());
}

void HalvorApp::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange) {
    scope_.container().invalidate(systemBrightnessProvider);
  }
}

const foundation::Provider<Brightness> systemBrightnessProvider = foundation::Provider<Brightness>::keepAlive(
    QStringLiteral("systemBrightnessProvider"), [](foundation::Ref&) { return platformBrightness(); });

}  // namespace halvoren
