#include "app/features/settings/presentation/settings_appearance_screen.h"

#include "app/core/appearance/appearance_controller.h"
#include "app/core/appearance/appearance_providers.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/settings_appearance_views.h"
#include "app/features/settings/presentation/settings_glyphs.h"
#include "app/features/settings/presentation/settings_section_back.h"
#include "app/l10n/settings_shell_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAppearanceArea = u"[Settings]"_s;
constexpr double kFontScaleMin = 0.85;
constexpr double kFontScaleStep = 0.05;
constexpr int kFontScaleSteps = 9;

class ThemeCheck : public QWidget {
 public:
  ThemeCheck() { setFixedSize(20, 20); }
  QSize sizeHint() const override { return QSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), SettingsGlyphs::check, 20, colors(this).accent, IconStyle::bold);
  }
};

KitLabel* sectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text.toUpper(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      parent);
  label->setContentsMargins(16, 0, 16, 8);
  return label;
}

int sliderPosition(double fontScale) {
  return qBound(0, static_cast<int>(std::lround((fontScale - kFontScaleMin) / kFontScaleStep)),
                kFontScaleSteps);
}

}  // namespace

double snapFontScale(double value) { return std::round(value * 20.0) / 20.0; }

QString fontScaleLabel(double fontScale, const QString& systemText) {
  if (fontScale == 1.0) return systemText;
  return QString::number(std::lround(fontScale * 100.0)) + u'%';
}

SettingsAppearanceScreen::SettingsAppearanceScreen(foundation::ProviderContainer& container,
                                                   std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"settings-appearance-screen"_s);
  QPointer<SettingsAppearanceScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->setObjectName(u"settings-appearance-bar"_s);
  bar->topBar()->setOnBack(settingsSectionBack(this, scope_.container(), onClose_, kAppearanceArea));
  body_ = new RebuiltScrollPage({.maxWidth = 600, .margins = {16, 24, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  render();
  scope_.watch(appearanceControllerProvider, [self](const AppearanceSettings& settings) {
    if (self) self->sync(settings);
  });
}

void SettingsAppearanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void SettingsAppearanceScreen::render() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  if (auto* bar = findChild<HalvorenAppBar*>(u"settings-appearance-bar"_s))
    bar->topBar()->setTitle(s.settingsAppearanceTitle());
  const SettingsAppearanceChatViews views = scope_.read(settingsAppearanceChatViewsProvider);
  const ScrollPage page = body_->begin(false);
  QWidget* column = page.column;

  if (views.preview) {
    page.layout->addWidget(sectionHeader(s.settingsAppearancePreview(), column));
    page.layout->addWidget(
        views.preview(s.settingsAppearancePreviewIncoming(), s.settingsAppearancePreviewOutgoing(), column));
    page.layout->addSpacing(24);
  }

  addFontSize(page);
  page.layout->addSpacing(24);

  addTheme(page);

  if (views.backgrounds) {
    page.layout->addSpacing(24);
    page.layout->addWidget(sectionHeader(s.settingsAppearanceChatBackground(), column));
    auto* strip = views.backgrounds(column);
    page.layout->addWidget(new HalvorenFormCard({strip}, column));
  }
  body_->end();
  shownDark_ = isDarkTheme(this);
  sync(scope_.read(appearanceControllerProvider));
}

// The font size: the slider between a small and a large A, and the scale's name under it.
void SettingsAppearanceScreen::addFontSize(const ScrollPage& page) {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  QPointer<SettingsAppearanceScreen> self(this);
  QWidget* column = page.column;
  page.layout->addWidget(sectionHeader(s.settingsAppearanceFontSize(), column));
  auto* font = new QWidget;
  auto* fontLayout = new QVBoxLayout(font);
  fontLayout->setContentsMargins(16, 12, 16, 12);
  fontLayout->setSpacing(4);
  auto* sliderRow = new QHBoxLayout;
  sliderRow->setSpacing(12);
  sliderRow->addWidget(new KitLabel(
      u"A"_s, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, font));
  slider_ = new QSlider(Qt::Horizontal, font);
  slider_->setObjectName(u"settings-appearance-font-slider"_s);
  // Read by what it sets; the scale it stands at (the label under it) is its description.
  slider_->setAccessibleName(s.settingsAppearanceFontSize());
  slider_->setRange(0, kFontScaleSteps);
  slider_->setPageStep(1);
  sliderRow->addWidget(slider_, 1);
  sliderRow->addWidget(new KitLabel(
      u"A"_s, TextStyle{24, QFont::Bold}, [](const QWidget* w) { return kitColors(w).labelPrimary; }, font));
  fontLayout->addLayout(sliderRow);
  fontLabel_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, font);
  fontLabel_->setObjectName(u"settings-appearance-font-label"_s);
  fontLabel_->setAlignment(Qt::AlignHCenter);
  fontLayout->addWidget(fontLabel_);
  connect(slider_, &QSlider::valueChanged, this, [self](int position) {
    if (!self) return;
    const double scale = snapFontScale(kFontScaleMin + position * kFontScaleStep);
    std::shared_ptr<AppearanceController> controller =
        self->scope_.read(appearanceControllerProvider.notifier());
    foundation::spawn(controller->setFontScale(scale), kAppearanceArea);
  });
  page.layout->addWidget(new HalvorenFormCard({font}, column));
}

// The theme: system, light or dark, the chosen one checked.
void SettingsAppearanceScreen::addTheme(const ScrollPage& page) {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  QPointer<SettingsAppearanceScreen> self(this);
  QWidget* column = page.column;
  page.layout->addWidget(sectionHeader(s.settingsAppearanceTheme(), column));
  themeChecks_.clear();
  themeRows_.clear();
  QList<QWidget*> themeRows;
  const std::pair<ThemeMode, QString> modes[] = {{ThemeMode::system, s.settingsAppearanceThemeSystem()},
                                                 {ThemeMode::light, s.settingsAppearanceThemeLight()},
                                                 {ThemeMode::dark, s.settingsAppearanceThemeDark()}};
  const QString names[] = {u"system"_s, u"light"_s, u"dark"_s};
  for (int i = 0; i < 3; ++i) {
    auto* row = new HalvorenFormRow(modes[i].second);
    row->setObjectName(u"settings-appearance-theme-"_s + names[i]);
    auto* check = new ThemeCheck;
    row->setValueWidget(check);
    themeChecks_.append(check);
    themeRows_.append(row);
    const ThemeMode mode = modes[i].first;
    row->setOnTap([self, mode] {
      if (!self) return;
      std::shared_ptr<AppearanceController> controller =
          self->scope_.read(appearanceControllerProvider.notifier());
      foundation::spawn(controller->setThemeMode(mode), kAppearanceArea);
    });
    themeRows.append(row);
  }
  page.layout->addWidget(new HalvorenFormCard(themeRows, column));
}

void SettingsAppearanceScreen::sync(const AppearanceSettings& settings) {
  if (!slider_) return;
  // The background discs offer the colours of the theme's brightness: a switch of theme builds them anew,
  // once the new theme is in force.
  QPointer<SettingsAppearanceScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->shownDark_ != isDarkTheme(self)) self->render();
  });
  {
    const QSignalBlocker block(slider_);
    slider_->setValue(sliderPosition(settings.fontScale));
  }
  fontLabel_->setText(
      fontScaleLabel(settings.fontScale, SettingsShellStrings::of(this).settingsAppearanceFontSystem()));
  slider_->setAccessibleDescription(fontLabel_->text());
  const ThemeMode order[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
  // The check shows the chosen theme; a reader hears the rows as a choice, the chosen one checked.
  for (int i = 0; i < themeChecks_.size() && i < 3; ++i) {
    themeChecks_[i]->setVisible(settings.themeMode == order[i]);
    if (i < themeRows_.size()) themeRows_[i]->setChoice(settings.themeMode == order[i]);
  }
}

}  // namespace halvoren
