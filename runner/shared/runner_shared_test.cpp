#include "runner/shared/product_version.h"
#include "runner/shared/title_bar_theme.h"
#include "runner/shared/utf16_arguments.h"
#include "runner/shared/window_placement.h"

#include <gtest/gtest.h>

namespace halvoren::runner {
namespace {

TEST(RunnerArgumentsTest, PassesEveryArgumentAfterTheProgramNameAsUtf8) {
  // What CommandLineToArgvW gives for: halvoren.exe --open "two words"
  EXPECT_EQ(argumentsAfterProgramName({u"C:\\Halvoren\\halvoren.exe", u"--open", u"two words"}),
            (std::vector<std::string>{"--open", "two words"}));
  EXPECT_TRUE(argumentsAfterProgramName({u"halvoren.exe"}).empty());
  EXPECT_TRUE(argumentsAfterProgramName({}).empty());
}

TEST(RunnerArgumentsTest, AnInvalidArgumentBecomesEmptyInItsOwnPosition) {
  const std::u16string lone = std::u16string(u"a") + char16_t(0xD800) + u"b";
  const std::u16string trailingHigh = std::u16string(u"x") + char16_t(0xDBFF);
  const std::u16string loneLow = std::u16string(1, char16_t(0xDC00));
  EXPECT_EQ(argumentsAfterProgramName({u"halvoren.exe", u"one", lone, trailingHigh, loneLow, u"two"}),
            (std::vector<std::string>{"one", "", "", "", "two"}));
}

TEST(RunnerArgumentsTest, ConvertsEveryPlaneOfUnicode) {
  EXPECT_EQ(utf16ToUtf8(u"Привет"), "Привет");
  EXPECT_EQ(utf16ToUtf8(u"€ 😀 a"), "€ 😀 a");
  EXPECT_EQ(utf16ToUtf8(u""), "");
  EXPECT_EQ(utf16ToUtf8(nullptr), "");
}

TEST(RunnerArgumentsTest, CutsAfterTheMaximumLength) {
  const std::u16string longText(kMaxArgumentUnits + 10, u'a');
  EXPECT_EQ(utf16ToUtf8(longText.c_str()).size(), kMaxArgumentUnits);
  // A surrogate pair split by the cut leaves an unpaired high surrogate: the whole text is invalid.
  std::u16string split(kMaxArgumentUnits - 1, u'a');
  split += u"😀";
  EXPECT_EQ(utf16ToUtf8(split.c_str()), "");
}

TEST(RunnerWindowTest, ScalesTheMainWindowForTheMonitorDpi) {
  struct Case {
    unsigned dpi;
    WindowRect expected;
  };
  const Case cases[] = {{96, {10, 10, 1280, 800}},
                        {120, {12, 12, 1600, 1000}},
                        {144, {15, 15, 1920, 1200}},
                        {168, {17, 17, 2240, 1400}},
                        {192, {20, 20, 2560, 1600}}};
  for (const Case& c : cases) EXPECT_EQ(scaleForDpi(kMainWindowRect, c.dpi), c.expected) << "dpi " << c.dpi;
  EXPECT_EQ(scaleForDpi({-10, 0, 3, 3}, 168), (WindowRect{-17, 0, 5, 5})) << "truncates towards zero";
}

TEST(RunnerThemeTest, DarkTitleBarOnlyWhenAppsUseTheDarkTheme) {
  EXPECT_EQ(titleBarDarkMode(0u), std::optional<bool>(true));
  EXPECT_EQ(titleBarDarkMode(1u), std::optional<bool>(false));
  EXPECT_EQ(titleBarDarkMode(7u), std::optional<bool>(false));
  EXPECT_EQ(titleBarDarkMode(std::nullopt), std::nullopt);
}

TEST(RunnerVersionTest, SplitsTheProductVersionAtThePlusSign) {
  EXPECT_EQ(splitProductVersion(kProductVersion), (SplitVersion{"3.4.9", "349"}));
  EXPECT_EQ(splitProductVersion("3.4.9"), (SplitVersion{"3.4.9", ""}));
}

}  // namespace
}  // namespace halvoren::runner
