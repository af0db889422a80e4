#include "app/core/appearance/appearance_controller.h"

#include "foundation/async/completer.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runAsync;

// Records the writes in order as "set key=value" / "remove key"; can fail on a chosen key.
class RecordingKvWriter : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString key, QString value) override {
    if (key == failOn) throw Error(QStringLiteral("disk full"));
    log.append(QStringLiteral("set %1=%2").arg(key, value));
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    if (key == failOn) throw Error(QStringLiteral("disk full"));
    log.append(QStringLiteral("remove ") + key);
    co_return;
  }
  QStringList log;
  QString failOn;
};

QHash<QString, QString> kv(std::initializer_list<std::pair<const char*, const char*>> rows) {
  QHash<QString, QString> map;
  for (const auto& [k, v] : rows) map.insert(QString::fromLatin1(k), QString::fromUtf8(v));
  return map;
}

TEST(AppearanceFromKvMapTest, ReadsStoredTextsAndFallsBackOnMalformedOnes) {
  struct Case {
    const char* name;
    QHash<QString, QString> stored;
    AppearanceSettings expected;
  };
  const Case cases[] = {
      {"empty map gives the defaults", {}, {}},
      {"font scale above the range", kv({{"settings.font_scale", "2"}}), {.fontScale = 1.3}},
      {"font scale below the range", kv({{"settings.font_scale", "0.5"}}), {.fontScale = 0.85}},
      {"unreadable font scale", kv({{"settings.font_scale", "abc"}}), {.fontScale = 1.0}},
      {"not-a-number font scale", kv({{"settings.font_scale", "nan"}}), {.fontScale = 1.0}},
      {"stored scale in range", kv({{"settings.font_scale", "1.1"}}), {.fontScale = 1.1}},
      {"dark theme", kv({{"settings.theme_mode", "dark"}}), {.themeMode = ThemeMode::dark}},
      {"stored system reads as system", kv({{"settings.theme_mode", "system"}}), {}},
      {"solid with a colour",
       kv({{"settings.chat_bg_kind", "solid"}, {"settings.chat_bg_color", "4294901760"}}),
       {.chatBgKind = ChatBackgroundKind::solidColor, .chatBgColorArgb = 0xFFFF0000u}},
      {"solid with a colour that is not an integer",
       kv({{"settings.chat_bg_kind", "solid"}, {"settings.chat_bg_color", "red"}}),
       {.chatBgKind = ChatBackgroundKind::solidColor}},
      {"colour and image ignored when the kind does not match",
       kv({{"settings.chat_bg_color", "255"}, {"settings.chat_bg_image", "pattern:3"}}),
       {}},
      {"image keeps its reference",
       kv({{"settings.chat_bg_kind", "image"},
           {"settings.chat_bg_image", "pattern:3"},
           {"settings.chat_bg_color", "255"}}),
       {.chatBgKind = ChatBackgroundKind::image, .chatBgImageRef = QStringLiteral("pattern:3")}},
  };
  for (const auto& c : cases) EXPECT_EQ(appearanceFromKvMap(c.stored), c.expected) << c.name;
}

TEST(AppearanceControllerTest, SettersPublishAtOnceThenWriteRowsInOrder) {
  auto writer = std::make_shared<RecordingKvWriter>();
  AppearanceController controller({}, writer);

  runAsync([&]() -> QCoro::Task<> {
    co_await controller.setThemeMode(ThemeMode::dark);
    co_await controller.setFontScale(1.1);
    co_await controller.setFontScale(0.999999999);  // 0.85…1.3 keeps it; not exactly 1.0
    co_await controller.setFontScale(5);
    co_await controller.setImageBackground(QStringLiteral("pattern:7"));
    co_await controller.setSolidBackground(0xFF112233u);
    co_await controller.setThemeMode(ThemeMode::system);
    co_await controller.resetBackground();
  });

  EXPECT_EQ(writer->log, (QStringList{
                             "set settings.theme_mode=dark",
                             "set settings.font_scale=1.1",
                             "set settings.font_scale=0.999999999",
                             "set settings.font_scale=1.3",
                             "set settings.chat_bg_kind=image",
                             "set settings.chat_bg_image=pattern:7",
                             "remove settings.chat_bg_color",
                             "set settings.chat_bg_kind=solid",
                             "set settings.chat_bg_color=4279312947",
                             "remove settings.chat_bg_image",
                             "remove settings.theme_mode",
                             "remove settings.chat_bg_kind",
                             "remove settings.chat_bg_color",
                             "remove settings.chat_bg_image",
                         }));
  EXPECT_EQ(controller.state(), (AppearanceSettings{.fontScale = 1.3}));
}

TEST(AppearanceControllerTest, FontScaleThatClampsToExactlyOneRemovesTheRow) {
  auto writer = std::make_shared<RecordingKvWriter>();
  AppearanceController controller({.fontScale = 1.2}, writer);
  runAsync([&]() -> QCoro::Task<> { co_await controller.setFontScale(1.0); });
  EXPECT_EQ(writer->log, QStringList{"remove settings.font_scale"});
  EXPECT_DOUBLE_EQ(controller.state().fontScale, 1.0);
}

TEST(AppearanceControllerTest, AFailedWriteEndsTheSetterAndKeepsThePublishedState) {
  auto writer = std::make_shared<RecordingKvWriter>();
  writer->failOn = QString::fromLatin1(AppearanceKeys::chatBgColor);
  AppearanceController controller({}, writer);
  QList<AppearanceSettings> seen;
  auto sub = controller.addListener([&](const auto&, const auto& next) { seen.append(next); });

  EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await controller.setSolidBackground(0xFF000000u); }),
               Error);
  EXPECT_EQ(writer->log, QStringList{"set settings.chat_bg_kind=solid"}) << "later writes must not run";
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(controller.state().chatBgKind, ChatBackgroundKind::solidColor);
  EXPECT_EQ(controller.state().chatBgColorArgb, 0xFF000000u);
}

TEST(AppearanceControllerTest, ResetToDefaultsTouchesNoStorage) {
  auto writer = std::make_shared<RecordingKvWriter>();
  AppearanceController controller({.themeMode = ThemeMode::dark, .fontScale = 1.2}, writer);
  EXPECT_EQ(controller.resetToDefaults(), AppearanceSettings{});
  EXPECT_EQ(controller.state(), AppearanceSettings{});
  EXPECT_TRUE(writer->log.isEmpty());
}

TEST(AppearanceControllerTest, FontScaleTextIsTheShortestRoundTrip) {
  EXPECT_EQ(fontScaleText(1.1), QStringLiteral("1.1"));
  EXPECT_EQ(fontScaleText(0.85), QStringLiteral("0.85"));
  EXPECT_EQ(fontScaleText(1.3), QStringLiteral("1.3"));
}

}  // namespace
}  // namespace halvoren
