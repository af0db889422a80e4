// The language and appearance screens: the text size steps and their label, the theme rows, and a language
// choice that applies at once while its store fails.
#include "app/features/settings/presentation/settings_appearance_screen.h"
#include "app/features/settings/presentation/settings_language_screen.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/error_providers.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/painted_texts.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QAccessible>
#include <QtGui/QRawFont>
#include <QtWidgets/QSlider>

#include <algorithm>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// What the appearance controller stores, by key; a removed key is absent.
class RecordingKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString key, QString value) override {
    rows.insert(key, value);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    rows.remove(key);
    co_return;
  }
  QHash<QString, QString> rows;
};

TEST(SettingsAppearanceValuesTest, FontScaleSnapsToStepsOfFiveHundredthsAndIsLabelled) {
  const std::pair<double, double> snaps[] = {{1.0, 1.0},   {1.024, 1.0},  {1.026, 1.05},
                                             {0.875, 0.9}, {1.2999, 1.3}, {0.85, 0.85}};
  for (const auto& [raw, snapped] : snaps) EXPECT_DOUBLE_EQ(snapFontScale(raw), snapped) << raw;
  const std::pair<double, QString> labels[] = {
      {1.0, u"System"_s}, {0.85, u"85%"_s}, {1.05, u"105%"_s}, {1.3, u"130%"_s}, {1.15, u"115%"_s}};
  for (const auto& [scale, label] : labels) EXPECT_EQ(fontScaleLabel(scale, u"System"_s), label) << scale;
}

class SettingsSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override {
    delete screen.data();
    settle();
    container.reset();
    clearApplicationTheme();
  }
  void make(std::vector<foundation::Override> extra = {}) {
    extra.push_back(
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
    container = std::make_unique<foundation::ProviderContainer>(std::move(extra));
  }
  void show(QWidget* widget) {
    screen = widget;
    widget->setParent(&window);
    window.resize(600, 1000);
    widget->resize(window.size());
    window.show();
    settle();
  }
  void settle() { foundation::testing::settleUi(*clock); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window.findChild<W*>(key);
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  QPointer<QWidget> screen;
};

TEST_F(SettingsSectionsTest, TheThemeRowsAndTheSliderGoToTheAppearanceController) {
  auto kv = std::make_shared<RecordingKv>();
  make({appearanceKvWriterProvider.overrideWithValue(std::static_pointer_cast<KvStringWriter>(kv))});
  auto* appearance = new SettingsAppearanceScreen(*container, [] {});
  show(appearance);
  const auto readAs = [&](const char* name) {
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(
        find<HalvorenFormRow>(u"settings-appearance-theme-"_s + QLatin1String(name)));
    if (!row) return QString();
    return u"%1 %2"_s.arg(row->role() == QAccessible::RadioButton ? u"radio"_s : u"not a choice"_s,
                          row->state().checked ? u"checked"_s : u"unchecked"_s);
  };
  EXPECT_EQ(readAs("system"), u"radio checked"_s) << "the chosen theme is heard as chosen";
  EXPECT_EQ(readAs("dark"), u"radio unchecked"_s);
  find<HalvorenFormRow>(u"settings-appearance-theme-dark"_s)->tap();
  settle();
  EXPECT_EQ(container->read(appearanceControllerProvider).themeMode, ThemeMode::dark);
  EXPECT_EQ(readAs("dark"), u"radio checked"_s);
  EXPECT_EQ(readAs("system"), u"radio unchecked"_s);
  appearance->fontSlider()->setValue(7);  // 0.85 + 7 × 0.05
  settle();
  EXPECT_DOUBLE_EQ(container->read(appearanceControllerProvider).fontScale, 1.2);
  EXPECT_EQ(kv->rows.value(u"settings.font_scale"_s), u"1.2"_s);
  EXPECT_EQ(kv->rows.value(u"settings.theme_mode"_s), u"dark"_s);
  EXPECT_EQ(find<KitLabel>(u"settings-appearance-font-label"_s)->text(), u"120%"_s);
  // A reader hears the slider by what it sets, at the scale the label under it shows.
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(appearance->fontSlider());
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->role(), QAccessible::Slider);
  EXPECT_EQ(slider->text(QAccessible::Name), u"Font size"_s);
  EXPECT_EQ(slider->text(QAccessible::Description), u"120%"_s);
  appearance->fontSlider()->setValue(3);
  settle();
  EXPECT_EQ(find<KitLabel>(u"settings-appearance-font-label"_s)->text(), u"System"_s);
  EXPECT_EQ(slider->text(QAccessible::Description), u"System"_s);
  EXPECT_FALSE(kv->rows.contains(u"settings.font_scale"_s)) << "exactly 1.0 removes the stored scale";
}

TEST_F(SettingsSectionsTest, AFailedStoreKeepsTheNewLanguageAndLeavesABreadcrumb) {
  make({kvDaoProvider.overrideWith(
            [](foundation::Ref&) -> std::shared_ptr<KvDao> { throw std::runtime_error("disk full"); }),
        initialLocaleProvider.overrideWithValue(std::optional<AppLocale>(AppLocale{u"ru"_s}))});
  bool closed = false;
  show(new SettingsLanguageScreen(*container, [&closed] { closed = true; }));
  find<HalvorenFormRow>(u"settings-language-en"_s)->tap();
  settle();
  EXPECT_EQ(container->read(localeControllerProvider), std::optional<AppLocale>(AppLocale{u"en"_s}));
  EXPECT_EQ(container->read(screenLanguageCodeProvider), u"en"_s);
  EXPECT_FALSE(closed) << "in the pane the screen stays";
  bool recorded = false;
  for (const Breadcrumb& crumb : container->read(breadcrumbBufferProvider)->snapshot())
    recorded |= crumb.category == u"ERROR"_s && crumb.message.startsWith(u"locale write failed (en): "_s);
  EXPECT_TRUE(recorded);
  EXPECT_FALSE(find<HalvorenFormRow>(u"settings-language-soon-de"_s)->hasOnTap())
      << "coming soon takes no taps";
}

// The languages are one choice: a reader hears which one is in effect.
TEST_F(SettingsSectionsTest, TheLanguageInEffectIsReadAsTheCheckedChoice) {
  make({initialLocaleProvider.overrideWithValue(std::optional<AppLocale>(AppLocale{u"ru"_s}))});
  show(new SettingsLanguageScreen(*container, [] {}));
  const struct {
    QString key;
    bool checked;
  } cases[] = {{u"settings-language-ru"_s, true}, {u"settings-language-en"_s, false}};
  for (const auto& c : cases) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(find<HalvorenFormRow>(c.key));
    ASSERT_NE(read, nullptr) << c.key.toStdString();
    EXPECT_EQ(read->role(), QAccessible::RadioButton) << c.key.toStdString();
    EXPECT_TRUE(read->state().checkable) << c.key.toStdString();
    EXPECT_EQ(read->state().checked, c.checked) << c.key.toStdString();
  }
}

TEST_F(SettingsSectionsTest, EveryLanguageNameDrawsInABundledFont) {
  ASSERT_TRUE(loadAppFonts());
  make({initialLocaleProvider.overrideWithValue(std::optional<AppLocale>(AppLocale{u"en"_s}))});
  show(new SettingsLanguageScreen(*container, [] {}));
  window.resize(600, 900);
  settle();
  foundation::testing::PaintedTexts texts(window.size());
  window.render(&texts);
  EXPECT_TRUE(texts.texts().contains(u"中文"_s)) << texts.joined().toStdString();
  EXPECT_TRUE(texts.texts().contains(u"العربية"_s)) << texts.joined().toStdString();

  // Whatever fonts the machine has: every character the screen draws is in a font the client brings.
  QList<QRawFont> bundled;
  for (const QString& file : bundledFontFiles()) {
    QFile font(file);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << file.toStdString();
    bundled.append(QRawFont(font.readAll(), 17));
  }
  QStringList missing;
  for (const QString& text : texts.texts()) {
    for (const char32_t c : text.toUcs4()) {
      const bool drawn = std::any_of(bundled.begin(), bundled.end(),
                                     [c](const QRawFont& f) { return f.supportsCharacter(c); });
      if (!drawn && !QChar::isSpace(c)) missing.append(QString::fromUcs4(&c, 1) + u" in "_s + text);
    }
  }
  EXPECT_EQ(missing, QStringList());
  // To look at: the list as the machine draws it (no Chinese or Arabic font of its own on a fresh Debian).
  window.grab().save(QCoreApplication::applicationDirPath() + u"/settings_language_list.png"_s);
}

}  // namespace
}  // namespace halvoren
