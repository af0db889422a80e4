#include "app/features/home/presentation/local_data_notice_dialog.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/storage/db/local_data_notice.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/home_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/painted_texts.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The texts the dialog paints, once it has come in over `window`; empty without one.
QString paintedDialog(QWidget& window, foundation::FakeClock& clock) {
  foundation::testing::settleUi(clock);
  clock.advance(1s);
  foundation::testing::settleUi(clock);
  auto* dialog = window.findChild<QWidget*>(u"halvoren-dialog"_s);
  if (!dialog || !dialog->isVisible()) return {};
  // Its shadow is a graphics effect, which would paint the dialog into a picture first, texts and all.
  dialog->setGraphicsEffect(nullptr);
  foundation::testing::PaintedTexts texts(dialog->size());
  dialog->render(&texts);
  // The message wraps: its lines read as one text.
  return texts.shownLines().join(u' ');
}

class LocalDataNoticeTest : public ::testing::Test {
 protected:
  LocalDataNoticeTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.setLocale(QLocale(u"en"_s));
    window_.resize(420, 800);
    window_.show();
  }
  ~LocalDataNoticeTest() override { clearApplicationTheme(); }

  QString painted() { return paintedDialog(window_, clock_); }

  foundation::FakeClock clock_;
  QWidget window_;
  foundation::ProviderContainer container_;
};

TEST_F(LocalDataNoticeTest, TheMemberIsToldOnceWhatOfTheUnsentWorkCouldNotBeKept) {
  struct Case {
    const char* name;
    LocalDataLoss loss;
    QStringList said;
    QStringList unsaid;
  };
  const QString setAside = u"data on this computer was damaged and has been set aside"_s;
  const QString mayBeLost = u"may have been lost"_s;
  for (const Case& tc : {
           Case{"all kept", {}, {setAside}, {u"could not be kept"_s, mayBeLost}},
           Case{"two messages and a task change lost",
                {.messages = 2, .taskOps = 1},
                {setAside, u"2 unsent messages could not be kept."_s,
                 u"1 unsent task change could not be kept."_s},
                {mayBeLost}},
           Case{"a queue that could not be read",
                {.uncounted = true},
                {setAside, mayBeLost},
                {u"could not be kept"_s}},
           Case{"two messages lost, both to one chat",
                {.messages = 2, .messageChats = {u"Worship team"_s}},
                {u"2 unsent messages to Worship team could not be kept."_s},
                {u"2 unsent messages could not be kept."_s}},
           Case{"three messages to two chats",
                {.messages = 3, .messageChats = {u"Worship team"_s, u"Youth"_s}},
                {u"3 unsent messages to Worship team, Youth could not be kept."_s},
                {}},
           Case{"five chats: three named, the rest counted",
                {.messages = 6, .messageChats = {u"A1"_s, u"B2"_s, u"C3"_s, u"D4"_s, u"E5"_s}},
                {u"6 unsent messages to A1, B2, C3 and 2 more chats could not be kept."_s},
                {u"D4"_s, u"E5"_s}},
           // A title that would turn the line around it, or start a line of its own, says only its words.
           Case{"a chat title with a direction override and a line break",
                {.messages = 1, .messageChats = {u"Choir\u202E\nkcah"_s}},
                {u"1 unsent message to Choir_ kcah could not be kept."_s},
                {}},
       }) {
    SCOPED_TRACE(tc.name);
    foundation::ProviderContainer container;
    container.read(localDataNoticeProvider.notifier())->raise(tc.loss);
    QWidget window;
    setWidgetClock(&window, &clock_);
    window.setLocale(QLocale(u"en"_s));
    window.resize(420, 800);
    window.show();
    showLocalDataNotice(&window, container);
    const QString shown = paintedDialog(window, clock_);
    for (const QString& text : tc.said)
      EXPECT_TRUE(shown.contains(text))
          << "missing: " << text.toStdString() << "\nshown: " << shown.toStdString();
    for (const QString& text : tc.unsaid)
      EXPECT_FALSE(shown.contains(text)) << "said: " << text.toStdString();
  }
}

TEST_F(LocalDataNoticeTest, ANoticeNotDueOrAlreadyTakenShowsNothing) {
  showLocalDataNotice(&window_, container_);
  EXPECT_FALSE(painted().contains(u"damaged"_s)) << "a start with nothing set aside spoke of damage";

  container_.read(localDataNoticeProvider.notifier())->raise({.messages = 1});
  container_.read(localDataNoticeProvider.notifier())->take();
  showLocalDataNotice(&window_, container_);
  EXPECT_FALSE(painted().contains(u"damaged"_s)) << "a notice already taken came a second time";
}

TEST(LocalDataNoticeTextTest, RussianCountsTakeTheirPluralForms) {
  const HomeStrings ru(lookupAppLocalizations(u"ru"_s));
  const QString text = localDataNoticeText(ru, {.messages = 2, .taskOps = 5});
  EXPECT_TRUE(text.contains(u"2 неотправленных сообщения не удалось сохранить."_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"5 неотправленных изменений задач не удалось сохранить."_s))
      << text.toStdString();
  EXPECT_TRUE(localDataNoticeText(ru, {.messages = 21}).contains(u"21 неотправленное сообщение"_s));
  EXPECT_TRUE(localDataNoticeText(ru, {.messages = 5, .messageChats = {u"Хор"_s}})
                  .contains(u"5 неотправленных сообщений в чат «\u2068Хор\u2069» не удалось сохранить."_s))
      << localDataNoticeText(ru, {.messages = 5, .messageChats = {u"Хор"_s}}).toStdString();
  EXPECT_TRUE(localDataNoticeText(ru, {.messages = 9, .messageChats = {u"A"_s, u"B"_s, u"C"_s, u"D"_s}})
                  .contains(u"и ещё 1 чат."_s));
}

}  // namespace
}  // namespace halvoren
