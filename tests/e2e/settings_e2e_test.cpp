// The real client and the local test backend under a virtual X server, driven only by input events: the demo
// user opens a chat, goes to Settings, switches the language to Russian and the theme to dark; the chats and
// a chat opened among them are dark at once, and after a restart the client comes back dark and in Russian;
// the chat's attach sheet and the right-click menu of its text field are dark too, and in Russian; then the
// user logs out (with the confirmation) and signs in again.
//
// Screenshots of every step are kept in the build folder (e2e-settings-*.png) for a person to look at.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

const QString kGroupChatRow = QStringLiteral("chat-list-rows/row-chat-row-2");

// The mean brightness (0-255) of an area of a kept screenshot; none when it cannot be read.
std::optional<double> meanBrightness(const QString& step, const QRect& area) {
  const QImage shot(
      QDir::current().filePath(QStringLiteral("e2e-settings-") + step + QStringLiteral(".png")));
  if (shot.isNull()) return std::nullopt;
  const QRect inside = area.intersected(shot.rect());
  if (inside.isEmpty()) return std::nullopt;
  double sum = 0;
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); y += 4) {
    for (int x = inside.left(); x <= inside.right(); x += 4) {
      sum += qGray(shot.pixel(x, y));
      ++count;
    }
  }
  return sum / count;
}

// The mean brightness of the pixels that differ between two kept screenshots (what opened between them, such as
// a menu in a window of its own); none when nothing differs or a screenshot cannot be read.
std::optional<double> brightnessOfWhatChanged(const QString& before, const QString& after) {
  const QImage first(
      QDir::current().filePath(QStringLiteral("e2e-settings-") + before + QStringLiteral(".png")));
  const QImage second(
      QDir::current().filePath(QStringLiteral("e2e-settings-") + after + QStringLiteral(".png")));
  if (first.isNull() || second.isNull() || first.size() != second.size()) return std::nullopt;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < second.height(); y += 2) {
    for (int x = 0; x < second.width(); x += 2) {
      if (first.pixel(x, y) == second.pixel(x, y)) continue;
      sum += qGray(second.pixel(x, y));
      ++count;
    }
  }
  // A cursor's blink alone changes a few dozen pixels; a menu, thousands.
  if (count < 500) return std::nullopt;
  return sum / count;
}

class SettingsE2ETest : public OneClientE2ETest {
 protected:
  SettingsE2ETest() : OneClientE2ETest(QStringLiteral("settings")) {}

  ::testing::AssertionResult scrollTo(ClientRun& client, const QString& row) {
    return steps_.scrollIntoView(client, row, QStringLiteral("settings-pane"));
  }

  // The language screen from the settings list (a section in a wide window, a page in a narrow one), and
  // whether its check mark sits on the row of `code`.
  ::testing::AssertionResult checkedLanguage(ClientRun& client, const QString& code) {
    if (!scrollTo(client, QStringLiteral("settings-row-language")) ||
        !steps_.clickOn(client, QStringLiteral("settings-row-language")))
      return ::testing::AssertionFailure() << "no Language row";
    const std::optional<QRect> row = client.waitForWidget(QStringLiteral("settings-language-") + code);
    const std::optional<QRect> check = client.waitForWidget(QStringLiteral("settings-language-check"));
    if (!row || !check) return ::testing::AssertionFailure() << E2ESteps::describe(client);
    if (!row->contains(check->center()))
      return ::testing::AssertionFailure() << "the check mark is on another row";
    return ::testing::AssertionSuccess();
  }

  // Whether the page area is dark in the step's screenshot.
  ::testing::AssertionResult darkPage(ClientRun& client, const QString& step) {
    steps_.keep(client, step);
    const std::optional<QRect> page = client.widget(QStringLiteral("home-page-stack"));
    if (!page) return ::testing::AssertionFailure() << E2ESteps::describe(client);
    const std::optional<double> brightness = meanBrightness(step, *page);
    if (!brightness) return ::testing::AssertionFailure() << "no screenshot of " << step.toStdString();
    if (*brightness > 90) return ::testing::AssertionFailure() << "brightness " << *brightness;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SettingsE2ETest, RussianAndDarkApplyAtOnceAndStayAfterARestartThenTheUserSignsOutAndIn) {
  {
    ClientRun client(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone)) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-chats")));
    ASSERT_TRUE(steps_.clickOn(client, kGroupChatRow));
    steps_.keep(client, QStringLiteral("1-chat-light"));

    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
    steps_.keep(client, QStringLiteral("2-settings"));
    ASSERT_TRUE(checkedLanguage(client, QStringLiteral("en")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-language-ru")));
    ASSERT_TRUE(checkedLanguage(client, QStringLiteral("ru")));
    ASSERT_TRUE(scrollTo(client, QStringLiteral("settings-row-appearance")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-appearance")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-appearance-theme-dark")));
    EXPECT_TRUE(darkPage(client, QStringLiteral("3-settings-dark")));

    // The chats and a chat opened among them are dark at once.
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-chats")));
    EXPECT_TRUE(darkPage(client, QStringLiteral("4-chats-dark")));
    ASSERT_TRUE(steps_.clickOn(client, kGroupChatRow));
    EXPECT_TRUE(darkPage(client, QStringLiteral("4-chat-dark")));

    // The attach sheet, dark and in Russian.
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("composer-attach")));
    const std::optional<QRect> sheet = client.waitForSettledWidget(QStringLiteral("attach-sheet"));
    ASSERT_TRUE(sheet) << E2ESteps::describe(client);
    steps_.keep(client, QStringLiteral("4-attach-sheet-dark-ru"));
    const std::optional<double> sheetBrightness =
        meanBrightness(QStringLiteral("4-attach-sheet-dark-ru"), *sheet);
    ASSERT_TRUE(sheetBrightness);
    EXPECT_LT(*sheetBrightness, 90) << "the attach sheet is dark";
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("attach-cancel")));
    ASSERT_TRUE(eventually(
        [&] {
          client.waitForNextListing(1000);
          return !client.widget(QStringLiteral("attach-sheet"));
        },
        20000))
        << E2ESteps::describe(client);

    // The text field's own menu at the pointer: Qt's menu, dark and in Russian.
    steps_.keep(client, QStringLiteral("4-before-field-menu"));
    ASSERT_TRUE(
        steps_.clickOn(client, QStringLiteral("composer-field"), 10000, VirtualDisplay::Button::right));
    std::optional<double> menuBrightness;
    ASSERT_TRUE(eventually(
        [&] {
          steps_.keep(client, QStringLiteral("4-field-menu-dark-ru"));
          menuBrightness = brightnessOfWhatChanged(QStringLiteral("4-before-field-menu"),
                                                   QStringLiteral("4-field-menu-dark-ru"));
          return menuBrightness.has_value();
        },
        10000))
        << "no menu opened";
    EXPECT_LT(*menuBrightness, 90) << "the text field's menu is dark";
    ASSERT_TRUE(display_.key(QStringLiteral("Escape")));
    ASSERT_TRUE(steps_.quit(client));
  }
  ClientRun client(home_.path(), QStringLiteral("second"), backend_, display_, ClientRun::Keyring::unlocked);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/home"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail-module-settings")))
      << E2ESteps::describe(client);
  EXPECT_TRUE(darkPage(client, QStringLiteral("5-restarted-dark")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  EXPECT_TRUE(checkedLanguage(client, QStringLiteral("ru"))) << "Russian is kept across a restart";

  ASSERT_TRUE(scrollTo(client, QStringLiteral("settings-row-log-out")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-log-out")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("halvoren-dialog-primary"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("6-log-out-dialog"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-dialog-primary")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("7-signed-out"));
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("8-signed-in-again"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
