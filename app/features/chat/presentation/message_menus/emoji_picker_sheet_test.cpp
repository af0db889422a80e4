// ctest-label: realtime (the emoji catalogue loads on a worker thread)
#include "app/features/chat/presentation/message_menus/emoji_picker_sheet.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/run_async.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kEmojiSheetSample =
    uR"(# group: Smileys & Emotion
# subgroup: face-smiling
1F600                                                  ; fully-qualified     # 😀 E1.0 grinning face
1F602                                                  ; fully-qualified     # 😂 E0.6 face with tears of joy
# group: Activities
1F389                                                  ; fully-qualified     # 🎉 E0.6 party popper
)"_s;

QCoro::Task<> emojiSheetRun(QPointer<QWidget> context, foundation::ProviderContainer* container,
                            std::optional<std::optional<QString>>* outcome) {
  auto sheet = showEmojiPickerSheet(context, *container, u"All reactions"_s);
  *outcome = co_await std::move(sheet);
}

class EmojiPickerSheetTest : public ::testing::Test {
 protected:
  EmojiPickerSheetTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(420, 800);
    window_.show();
  }
  ~EmojiPickerSheetTest() override {
    for (auto* route : window_.findChildren<ModalRoute*>()) route->close();
    // A sheet still open completes now: its run writes into this fixture, so it must finish before it goes.
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clearApplicationTheme();
  }

  // Opens the sheet and waits until its picker shows the catalogue.
  EmojiComposerPanel* open() {
    QCoreApplication::sendPostedEvents(nullptr,
                                       QEvent::DeferredDelete);  // a closed sheet's picker goes first
    foundation::spawn(emojiSheetRun(&window_, &container_, &outcome_), u"[EmojiSheetTest]"_s);
    EmojiComposerPanel* panel = nullptr;
    EXPECT_TRUE(foundation::testing::spinUntil(
        [&] {
          panel = window_.findChild<EmojiComposerPanel*>();
          return panel && panel->isReady();
        },
        10s));
    return panel;
  }

  foundation::FakeClock clock_;
  QWidget window_;
  std::shared_ptr<MemoryRecentEmojiStore> recent_ = std::make_shared<MemoryRecentEmojiStore>();
  foundation::ProviderContainer container_{std::vector<foundation::Override>{
      emojiCatalogLoaderProvider.overrideWithValue(EmojiCatalogLoader::withCatalog(
          std::make_shared<EmojiCatalog>(parseEmojiTestFile(kEmojiSheetSample)))),
      recentEmojiStoreProvider.overrideWithValue(std::shared_ptr<RecentEmojiStore>(recent_))}};
  std::optional<std::optional<QString>> outcome_;
};

TEST_F(EmojiPickerSheetTest, APickClosesTheSheetWithThatEmojiAndCountsItAsRecent) {
  EmojiComposerPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  QWidget* card = window_.findChild<QWidget*>(u"floating-card-sheet"_s);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->height(), 480) << "the sheet takes 60 % of the window's height";
  EXPECT_GT(panel->height(), EmojiComposerPanel::kHeight) << "the picker fills the sheet below the title";
  EXPECT_GE(panel->geometry().bottom(), card->height() - 8);
  EXPECT_EQ(panel->category(), EmojiCategory::smileys);

  panel->selectCategory(EmojiCategory::activities);
  ASSERT_EQ(panel->shown().size(), 1);
  panel->choose(0);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return outcome_.has_value(); }, 10s));
  EXPECT_EQ(*outcome_, std::optional<QString>(u"🎉"_s));
  EXPECT_TRUE(window_.findChildren<ModalRoute*>().isEmpty() || window_.findChild<ModalRoute*>()->isClosed());
  EXPECT_EQ(recent_->current(), QStringList{u"🎉"_s});

  // The next opening starts on the recent emoji.
  outcome_.reset();
  EmojiComposerPanel* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->category(), EmojiCategory::recent);
  ASSERT_EQ(again->shown().size(), 1);
  EXPECT_EQ(again->shown().first().emoji, u"🎉"_s);
}

TEST_F(EmojiPickerSheetTest, DismissingGivesNoEmojiAndCountsNothing) {
  ASSERT_NE(open(), nullptr);
  auto* route = window_.findChild<ModalRoute*>();
  ASSERT_NE(route, nullptr);
  QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(210, 40));  // the dimmed backdrop above the card
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return outcome_.has_value(); }, 10s));
  EXPECT_EQ(*outcome_, std::nullopt);
  EXPECT_TRUE(recent_->current().isEmpty());
}

TEST_F(EmojiPickerSheetTest, AGoneContextGivesNoEmojiWithoutASheet) {
  std::optional<std::optional<QString>> outcome;
  foundation::spawn(emojiSheetRun(QPointer<QWidget>(), &container_, &outcome), u"[EmojiSheetTest]"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return outcome.has_value(); }, 10s));
  EXPECT_EQ(*outcome, std::nullopt);
  EXPECT_EQ(window_.findChild<ModalRoute*>(), nullptr);
}

}  // namespace
}  // namespace halvoren
