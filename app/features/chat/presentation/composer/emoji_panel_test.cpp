// ctest-label: realtime (the emoji catalogue loads on a worker thread)
#include "app/features/chat/presentation/composer/emoji_catalog.h"
#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/composer/emoji_picker_config.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kSample =
    uR"(# group: Smileys & Emotion
# subgroup: face-smiling
1F600                                                  ; fully-qualified     # 😀 E1.0 grinning face
263A FE0F                                              ; fully-qualified     # ☺️ E0.6 smiling face
263A                                                   ; unqualified         # ☺ E0.6 smiling face
# group: People & Body
1F44D                                                  ; fully-qualified     # 👍 E0.6 thumbs up
1F44D 1F3FB                                            ; fully-qualified     # 👍🏻 E1.0 thumbs up: light skin tone
1F44D 1F3FF                                            ; fully-qualified     # 👍🏿 E1.0 thumbs up: dark skin tone
1F9D1 1F3FB 200D 1F91D 200D 1F9D1 1F3FF                ; fully-qualified     # 🧑🏻‍🤝‍🧑🏿 E12.1 people holding hands: light skin tone, dark skin tone
# group: Component
1F3FB                                                  ; fully-qualified     # 🏻 E1.0 light skin tone
# group: Flags
1F3C1                                                  ; fully-qualified     # 🏁 E0.6 chequered flag
)"_s;

TEST(EmojiCatalogTest, ReadsGroupsNamesAndSingleSkinTones) {
  const EmojiCatalog catalog = parseEmojiTestFile(kSample);
  ASSERT_EQ(catalog.groups.size(), 3) << "the component group is left out";
  const EmojiGroup* smileys = catalog.group(EmojiCategory::smileys);
  ASSERT_NE(smileys, nullptr);
  ASSERT_EQ(smileys->emojis.size(), 2) << "unqualified forms are left out";
  EXPECT_EQ(smileys->emojis[0], (EmojiEntry{u"😀"_s, u"grinning face"_s, {}}));
  EXPECT_EQ(smileys->emojis[1].emoji, u"☺️"_s);
  const EmojiGroup* people = catalog.group(EmojiCategory::people);
  ASSERT_NE(people, nullptr);
  ASSERT_EQ(people->emojis.size(), 1) << "tone variants join their base; mixed tones stay out";
  EXPECT_EQ(people->emojis[0].skinTones, (QStringList{u"👍🏻"_s, u"👍🏿"_s}));
  EXPECT_EQ(catalog.search(u"THUMBS"_s).size(), 1);
  EXPECT_EQ(catalog.search(u"face smiling"_s).size(), 1);
}

TEST(EmojiCatalogTest, LeavesOutWhatTheFontCannotDraw) {
  const EmojiCatalog catalog = parseEmojiTestFile(
      kSample, [](const QString& emoji) { return emoji != u"😀"_s && emoji != u"👍🏿"_s; });
  EXPECT_EQ(catalog.group(EmojiCategory::smileys)->emojis.size(), 1);
  EXPECT_EQ(catalog.group(EmojiCategory::people)->emojis[0].skinTones, QStringList{u"👍🏻"_s});
}

TEST(EmojiCatalogTest, TheSystemListParses) {
  QFile file(QString::fromLatin1(kEmojiTestPath));
  if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "unicode-data is not installed";
  const EmojiCatalog catalog = parseEmojiTestFile(QString::fromUtf8(file.readAll()));
  EXPECT_EQ(catalog.groups.size(), 9);
  ASSERT_NE(catalog.group(EmojiCategory::smileys), nullptr);
  EXPECT_GT(catalog.group(EmojiCategory::smileys)->emojis.size(), 100);
}

TEST(EmojiPickerConfigTest, ColumnsAndEmojiSizeByWidth) {
  struct Case {
    double width;
    int columns;
    double size;
  };
  for (const Case& c : {Case{200, 4, 48}, Case{1200, 20, 48}, Case{150, 4, 37.5}, Case{56 * 7, 7, 48},
                        Case{2000, 20, 48}, Case{0, 4, 0}}) {
    const EmojiPickerConfig config = buildEmojiPickerConfig(EmojiCategory::smileys, c.width);
    EXPECT_EQ(config.columns, c.columns) << c.width;
    EXPECT_DOUBLE_EQ(config.emojiSize, c.size) << c.width;
    EXPECT_EQ(config.recentsLimit, 28);
  }
}

class FailingRecentStore final : public RecentEmojiStore {
 public:
  QCoro::Task<QStringList> recentEmojis() override {
    throw Error(u"unreadable"_s);
    co_return {};
  }
  void recordUse(const QString&) override {}
};

TEST(EmojiPickerConfigTest, OpensOnRecentOnlyWhenThereAreRecentEmoji) {
  foundation::FakeClock clock;
  auto memory = std::make_shared<MemoryRecentEmojiStore>();
  auto first = [&](std::shared_ptr<RecentEmojiStore> store) {
    return foundation::testing::runAsync(clock, [store] { return resolveInitialEmojiCategory(store); });
  };
  EXPECT_EQ(first(memory), EmojiCategory::smileys);
  memory->recordUse(u"👍"_s);
  EXPECT_EQ(first(memory), EmojiCategory::recent);
  EXPECT_EQ(first(std::make_shared<FailingRecentStore>()), EmojiCategory::smileys);
}

TEST(MemoryRecentEmojiStoreTest, MostUsedFirstAndAFullListStillTakesANewEmoji) {
  MemoryRecentEmojiStore store;
  for (int i = 0; i < 28; ++i) {
    const char32_t cp = 0x1F600 + i;
    store.recordUse(QString::fromUcs4(&cp, 1));
  }
  store.recordUse(u"😀"_s);
  store.recordUse(u"🎉"_s);
  const QStringList recent = store.current();
  EXPECT_EQ(recent.size(), 28);
  EXPECT_EQ(recent.first(), u"😀"_s);
  EXPECT_TRUE(recent.contains(u"🎉"_s));
}

class EmojiPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::dark());
    setWidgetClock(&window, &clock);
    QFile out(dir.filePath(u"emoji-test.txt"_s));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kSample.toUtf8());
    out.close();
    loader = std::make_shared<EmojiCatalogLoader>(out.fileName(), [](const QString&) { return true; });
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        emojiCatalogLoaderProvider.overrideWithValue(loader),
        recentEmojiStoreProvider.overrideWithValue(std::shared_ptr<RecentEmojiStore>(recent))});
  }
  void TearDown() override {
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    container.reset();
    clearApplicationTheme();
  }
  EmojiComposerPanel* open() {
    auto* panel = new EmojiComposerPanel(*container, &window);
    panel->setGeometry(0, 0, 376, 330);
    window.show();
    EXPECT_TRUE(foundation::testing::spinUntil([panel] { return panel->isReady(); }, 10s));
    return panel;
  }

  foundation::FakeClock clock;
  QTemporaryDir dir;
  QWidget window;
  std::shared_ptr<EmojiCatalogLoader> loader;
  std::shared_ptr<MemoryRecentEmojiStore> recent = std::make_shared<MemoryRecentEmojiStore>();
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(EmojiPanelTest, OpensOnSmileysThenOnRecentAfterAChoiceAndParsesOnce) {
  EmojiComposerPanel* panel = open();
  EXPECT_EQ(panel->category(), EmojiCategory::smileys);
  ASSERT_EQ(panel->shown().size(), 2);
  QStringList chosen;
  panel->setOnSelected([&](const QString& e) { chosen.append(e); });
  panel->choose(0);
  EXPECT_EQ(chosen, QStringList{u"😀"_s});
  delete panel;

  EmojiComposerPanel* again = open();
  EXPECT_EQ(again->category(), EmojiCategory::recent);
  ASSERT_EQ(again->shown().size(), 1);
  EXPECT_EQ(again->shown().first().emoji, u"😀"_s);
  EXPECT_EQ(loader->parseCount(), 1) << "the list is parsed once for every panel";
  again->setQuery(u"thumbs"_s);
  ASSERT_EQ(again->shown().size(), 1);
  EXPECT_EQ(again->shown().first().skinTones.size(), 2);
}

// A right click on an emoji with skin tones opens the kit's action menu: a reader hears a popup menu of
// the tones, the keyboard walks them and Return chooses one.
TEST_F(EmojiPanelTest, TheSkinTonesOpenAsAMenuThatTheKeyboardWalks) {
  EmojiComposerPanel* panel = open();
  panel->setQuery(u"thumbs"_s);
  ASSERT_EQ(panel->shown().size(), 1);
  QStringList chosen;
  panel->setOnSelected([&](const QString& e) { chosen.append(e); });
  panel->openTones(0);
  foundation::testing::settleUi();
  auto* menu = window.findChild<QWidget*>(u"emoji-tones-menu"_s);
  ASSERT_NE(menu, nullptr) << "no menu of the kit's opened";
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), QAccessible::PopupMenu);
  QStringList heard;
  for (const testing::AccessibleNode& row : testing::accessibleTree(menu)) {
    if (row.role == QAccessible::MenuItem) heard.append(row.name);
  }
  EXPECT_EQ(heard, (QStringList{u"👍"_s, u"👍🏻"_s, u"👍🏿"_s}));
  // The keyboard is on a row after the first arrow, whichever way the menu was opened.
  QTest::keyClick(menu, Qt::Key_Down);
  QWidget* row = QApplication::focusWidget();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->objectName().startsWith(u"emoji-tones-menu-"_s)) << row->objectName().toStdString();
  QTest::keyClick(row, Qt::Key_Down);
  row = QApplication::focusWidget();
  ASSERT_NE(row, nullptr);
  const QString tone = QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name);
  EXPECT_NE(tone, u"👍"_s) << "Down moved on from the first row";
  QTest::keyClick(row, Qt::Key_Return);
  foundation::testing::settleUi();
  EXPECT_EQ(chosen, QStringList{tone}) << "Return chooses the row the keyboard is on";
}

}  // namespace
}  // namespace halvoren
