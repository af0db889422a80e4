// The chat background discs of the appearance screen, as a screen reader meets them: one choice of radio
// buttons, each named by the background it shows (a colour or a pattern, told as its description) in the
// screen's language, the one in force checked and a tap moving the check.
#include "app/main/settings_appearance_chat_views.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/features/settings/application/settings_appearance_views.h"
#include "app/features/settings/presentation/settings_appearance_screen.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct DiscardedKv final : KvStringWriter {
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

TEST(SettingsAppearanceChatViewsTest, TheBackgroundDiscsAreOneChoiceNamedByTheirBackground) {
  setApplicationTheme(HalvorenTheme::light());
  struct Disc {
    const char* key;
    QString name;
    QString description;
  };
  struct Case {
    const char* language;
    Disc standard, colour, pattern;
  };
  const Case cases[] = {
      {"en",
       {"default", u"Default"_s, QString()},
       {"olive", u"Olive"_s, u"Background colour"_s},
       {"dots", u"Dots"_s, u"Background pattern"_s}},
      {"ru",
       {"default", u"По умолчанию"_s, QString()},
       {"olive", u"Оливковый"_s, u"Цвет фона"_s},
       {"dots", u"Точки"_s, u"Узор фона"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    auto clock = std::make_shared<foundation::FakeClock>();
    foundation::ProviderContainer container(
        {foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
         appearanceKvWriterProvider.overrideWithValue(
             std::static_pointer_cast<KvStringWriter>(std::make_shared<DiscardedKv>())),
         settingsAppearanceChatViewsProvider.overrideWith(buildSettingsAppearanceChatViews)});
    QWidget window;
    window.setLocale(QLocale(QString::fromLatin1(c.language)));
    window.resize(600, 1000);
    auto* screen = new SettingsAppearanceScreen(
        container, [] {}, &window);
    screen->resize(window.size());
    window.show();
    foundation::testing::settleUi(*clock);
    const auto disc = [&](const Disc& d) {
      return window.findChild<ToggleTarget*>(u"settings-appearance-background-"_s +
                                             QString::fromLatin1(d.key));
    };
    for (const Disc& d : {c.standard, c.colour, c.pattern}) {
      SCOPED_TRACE(d.key);
      ToggleTarget* target = disc(d);
      ASSERT_NE(target, nullptr);
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(target);
      EXPECT_EQ(read->role(), QAccessible::RadioButton);
      EXPECT_EQ(read->text(QAccessible::Name), d.name);
      EXPECT_EQ(read->text(QAccessible::Description), d.description);
      EXPECT_TRUE(read->state().checkable);
      EXPECT_EQ(bool(read->state().checked), d.key == c.standard.key) << "the default background is in force";
    }
    disc(c.colour)->tap();
    foundation::testing::settleUi(*clock);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(disc(c.colour))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(disc(c.standard))->state().checked);
    delete screen;
    foundation::testing::settleUi(*clock);
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
