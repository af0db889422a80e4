// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/membership/presentation/workspace_switcher_sheet.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/membership/application/workspace_switch_controller.h"
#include "app/features/membership/application/workspace_unread_counts.h"

#include "foundation/ports/fake_url_launcher.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class WorkspaceSwitcherSheetTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key == u"GET /api/v1/workspaces"_s) {
        Json list = Json::array();
        for (qint64 id : {12, 15}) {
          list.push_back({{"id", id},
                          {"name", id == 12 ? "Grace Church" : "Riverside"},
                          {"slug", "s"},
                          {"type", "CHURCH"},
                          {"role", "Admin"},
                          {"memberCount", 3}});
        }
        return testing::envelopeReply(list);
      }
      if (key == u"POST /api/v1/auth/workspace/switch"_s) {
        return switchSucceeds
                   ? testing::tokensReply(testing::jwtWithPayload({{"sub", "1"}})).withResponseDelay(1s)
                   : FakeReply::json(500, {{"success", false}}).withResponseDelay(1s);
      }
      return FakeReply::json(404, {{"success", false}});
    });
    container = makeContainer(
        {initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
         deepLinkExternalLinksProvider.overrideWithValue(
             std::make_shared<ExternalLinks>(launcher, QUrl(u"https://halvoren.app"_s))),
         workspaceUnreadCountsProvider.overrideWith([this](foundation::Ref&) { return unread; })});
    view = std::make_unique<WorkspaceSwitcherView>(*container);
    view->resize(400, 300);
    view->show();
    foundation::testing::spinUntil([this] { return row(15) != nullptr; }, 10s);
    foundation::testing::settleUi();
  }
  void TearDown() override {
    view.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  WorkspaceSwitcherRow* row(qint64 id) const {
    return view->findChild<WorkspaceSwitcherRow*>(u"workspace-switcher-row-%1"_s.arg(id));
  }
  WorkspaceSwitchPhase phase() const { return container->read(workspaceSwitchControllerProvider).phase; }
  // Taps the row, sees the sheet while the server is slow, then lets the server answer.
  void switchTo(qint64 id) {
    QTest::mouseClick(row(id), Qt::LeftButton);
    ASSERT_TRUE(
        foundation::testing::spinUntil([this] { return phase() == WorkspaceSwitchPhase::loading; }, 10s));
    EXPECT_FALSE(row(id)->isEnabled()) << "no second switch while one runs";
    clock.advance(1s);
    ASSERT_TRUE(
        foundation::testing::spinUntil([this] { return phase() != WorkspaceSwitchPhase::loading; }, 10s));
  }

  bool switchSucceeds = false;
  // Riverside has more unread messages than a badge elsewhere would show.
  std::optional<WorkspaceUnreadCounts> unread = WorkspaceUnreadCounts{{15, 120}};
  std::shared_ptr<foundation::FakeUrlLauncher> launcher = std::make_shared<foundation::FakeUrlLauncher>();
  std::unique_ptr<WorkspaceSwitcherView> view;
};

TEST_F(WorkspaceSwitcherSheetTest, EachRowShowsItsUnreadCountUncappedAndNoneWhenUnknown) {
  EXPECT_EQ(row(15)->unread(), 120) << "shown in full";
  EXPECT_EQ(row(12)->unread(), 0) << "a workspace the counts leave out has none";

  unread.reset();
  container->invalidate(workspaceUnreadCountsProvider);
  foundation::testing::settleUi();
  EXPECT_EQ(row(15)->unread(), 0) << "unknown counts show no pill";
}

TEST_F(WorkspaceSwitcherSheetTest, TheCreateRowUnderTheDividerOpensTheSignUpWizard) {
  auto* divider = view->findChild<QWidget*>(u"workspace-switcher-divider"_s);
  auto* create = view->findChild<QWidget*>(u"workspace-switcher-create"_s);
  ASSERT_TRUE(divider && create);
  EXPECT_GE(divider->geometry().top(), row(15)->geometry().bottom()) << "below the last workspace";
  EXPECT_GE(create->geometry().top(), divider->geometry().bottom());

  QTest::mouseClick(create, Qt::LeftButton);
  ASSERT_EQ(launcher->opened.size(), 1);
  const QUrl opened = launcher->opened.first();
  EXPECT_EQ(opened.path(), u"/signup"_s);
  EXPECT_EQ(opened.query(), u"wizard=1"_s);
  EXPECT_EQ(opened.scheme(), u"https"_s);
}

// A reader hears each space by what its row shows, the active one as the chosen one.
TEST_F(WorkspaceSwitcherSheetTest, EachRowIsReadByItsTextsAndTheActiveOneAsChosen) {
  const QStringList read = testing::toggleReadings(view.get());
  ASSERT_EQ(read.size(), 2) << read.join(u" | "_s).toStdString();
  EXPECT_TRUE(read[0].startsWith(u"Grace Church, "_s) && read[0].endsWith(u"(radio button, on)"_s))
      << read[0].toStdString();
  EXPECT_TRUE(read[1].startsWith(u"Riverside, "_s) && read[1].endsWith(u", 120 (radio button, off)"_s))
      << read[1].toStdString();
}

// The spaces are one Tab stop, on the active one, which a reader hears as the chosen space; Up and Down walk
// the spaces, each taking the keyboard under its name (the active one was disabled: never a stop, and the
// arrows moved nothing).
TEST_F(WorkspaceSwitcherSheetTest, TheActiveSpaceIsTheTabStopAndTheArrowsWalkTheSpaces) {
  QApplication::setActiveWindow(view.get());
  EXPECT_TRUE(row(12)->focusPolicy() & Qt::TabFocus) << "the active space is no Tab stop";
  EXPECT_FALSE(row(15)->focusPolicy() & Qt::TabFocus) << "every space is a Tab stop of its own";
  row(12)->setFocus(Qt::TabFocusReason);
  const struct {
    Qt::Key key;
    qint64 to;
    QString heard;
  } steps[] = {{Qt::Key_Down, 15, u"Riverside"_s}, {Qt::Key_Up, 12, u"Grace Church"_s}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.to);
    QTest::keyClick(QApplication::focusWidget(), step.key);
    foundation::testing::settleUi();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, row(step.to)) << "the arrow moved nothing";
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(focused);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->text(QAccessible::Name).startsWith(step.heard))
        << read->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(focused->focusPolicy() & Qt::TabFocus) << "Tab does not come back to the space walked to";
  }
}

TEST_F(WorkspaceSwitcherSheetTest, OnlyAnotherWorkspaceCanBeTappedAndAFailureKeepsTheActiveOne) {
  QTest::mouseClick(row(12), Qt::LeftButton);
  foundation::testing::settleUi();
  EXPECT_EQ(phase(), WorkspaceSwitchPhase::done) << "a tap on the active workspace started a switch";
  EXPECT_TRUE(row(15)->isEnabled());

  switchTo(15);
  EXPECT_EQ(phase(), WorkspaceSwitchPhase::error);
  EXPECT_EQ(session().workspaceId(), u"12"_s);
  EXPECT_EQ(container->read(activeWorkspaceIdProvider), 12);
  EXPECT_TRUE(row(12)->isChecked());
  EXPECT_TRUE(row(15)->isEnabled()) << "the user can try again";

  switchSucceeds = true;
  switchTo(15);
  EXPECT_EQ(phase(), WorkspaceSwitchPhase::done);
  EXPECT_EQ(session().workspaceId(), u"15"_s);
}

}  // namespace
}  // namespace halvoren
