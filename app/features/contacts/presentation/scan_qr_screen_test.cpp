// The QR scanner without a camera: its notice, and every scanned text the port hands it — a text that is no
// product link gives the toast and scanning goes on; a scan link opens the scanned-contact screen and the
// chat it comes back with takes the scanner's place; a profile link opens the scanned user sheet and its
// outcome is told; in username mode the handle is the screen's result.
#include "app/features/contacts/presentation/scan_qr_screen.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/qr_scanner_provider.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/contacts/application/scan_flow_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_qr_scanner.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace scan_qr_screen_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QCoro::Task<std::optional<ScannedUserSheetResult>> sheetAnswer(std::optional<ScannedUserSheetResult> r) {
  co_return r;
}
QCoro::Task<> noChat() { co_return; }

class ScanQrScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 900);
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/contacts"_s, u"/contacts/scan"_s, u"/contacts/scan-join/:token"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = u"/contacts"_s});
  }
  void TearDown() override {
    delete screen;
    pump();
    clearApplicationTheme();
  }
  void open(ScanQrMode mode = {}) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        qrScannerProvider.overrideWithValue(std::static_pointer_cast<foundation::QrScanner>(scanner)),
        scannedUserSheetOpenerProvider.overrideWithValue(
            ScannedUserSheetOpener([this](QWidget*, QString name) {
              sheetsFor << name;
              return sheetAnswer(sheetResult);
            })),
        scanChatOpenerProvider.overrideWithValue(ScanChatOpener(
            [this](foundation::ProviderContainer*, const QWidget*, qint64 chatId, ScanChatOpenMode m) {
              openedChats << std::make_pair(chatId, m);
              return noChat();
            })),
    });
    scannerPage.emplace(router->push(u"/contacts/scan"_s));
    screen = new ScanQrScreen(*container, mode, &window);
    screen->resize(window.size());
    window.show();
    pump();
  }
  void pump() {
    for (int i = 0; i < 6; ++i) {
      clock->advance(20ms);
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void scan(std::optional<QString> raw) {
    scanner->detect(std::move(raw));
    pump();
  }
  QStringList toasts() {
    QStringList shown;
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window) && toast->parentWidget()->isVisible()) shown << toast->message();
    }
    return shown;
  }
  void dismissToasts() {
    clock->advance(10s);
    pump();
  }

  QWidget window;
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeQrScanner> scanner = std::make_shared<foundation::FakeQrScanner>();
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::optional<foundation::SharedFuture<std::any>> scannerPage;
  ScanQrScreen* screen = nullptr;
  std::optional<ScannedUserSheetResult> sheetResult;
  QStringList sheetsFor;
  QList<std::pair<qint64, ScanChatOpenMode>> openedChats;
  const QString profile = u"https://"_s + halvorenWebHost() + u"/olga"_s;
};

TEST_F(ScanQrScreenTest, WithoutACameraTheNoticePointsToTheMobileApp) {
  open();
  auto* notice = window.findChild<QWidget*>(u"scan-qr-notice"_s);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(scanner->starts, 1);
}

TEST_F(ScanQrScreenTest, AForeignTextGivesTheToastAndScanningGoesOn) {
  open();
  const std::optional<QString> foreign[] = {u"https://example.com/olga"_s, u"hello"_s, std::nullopt,
                                            u"http://"_s + halvorenWebHost() + u"/olga"_s};
  for (const auto& raw : foreign) {
    SCOPED_TRACE(raw.value_or(u"(no code)"_s).toStdString());
    scan(raw);
    EXPECT_EQ(toasts(), QStringList{u"That doesn't look like a Halvoren link"_s});
    EXPECT_FALSE(screen->busy());
    dismissToasts();
  }
  EXPECT_EQ(scanner->stops, 0);
  EXPECT_EQ(router->location(), u"/contacts/scan"_s);
}

TEST_F(ScanQrScreenTest, AScanLinkOpensTheScannedContactAndItsChatReplacesTheScanner) {
  open();
  scan(profile + u"#k=aGk.dGhlcmU.eHk"_s);
  EXPECT_EQ(router->location(), u"/contacts/scan-join/aGk.dGhlcmU.eHk"_s);
  EXPECT_TRUE(screen->busy());
  EXPECT_EQ(scanner->stops, 1);
  scan(u"hello"_s);
  EXPECT_TRUE(toasts().isEmpty()) << "codes seen while one is handled are dropped";

  router->pop();  // back without a chat
  pump();
  EXPECT_FALSE(screen->busy());
  EXPECT_EQ(scanner->starts, 2) << "scanning starts again";
  EXPECT_TRUE(openedChats.isEmpty());

  scan(profile + u"#k=aGk.dGhlcmU.eHk"_s);
  router->pop(std::any(qint64(9)));
  pump();
  ASSERT_EQ(openedChats.size(), 1);
  EXPECT_EQ(openedChats[0].first, 9);
  EXPECT_EQ(openedChats[0].second, ScanChatOpenMode::replace);
}

TEST_F(ScanQrScreenTest, AProfileLinkOpensTheSheetAndItsOutcomeIsTold) {
  const struct {
    std::optional<ScannedUserSheetResult> result;
    QStringList toasts;
  } cases[] = {
      {ScannedUserSheetResult::added, {u"Added to contacts"_s}},
      {ScannedUserSheetResult::alreadyExists, {u"Already in your contacts"_s}},
      {ScannedUserSheetResult::self, {u"This is your own card"_s}},
      {ScannedUserSheetResult::notLinkable,
       {u"This person can't be added yet — they have not opened themselves to username search"_s}},
      {std::nullopt, {}},
  };
  open();
  for (const auto& c : cases) {
    sheetResult = c.result;
    scan(profile);
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_FALSE(screen->busy()) << "scanning goes on after the sheet";
    dismissToasts();
  }
  EXPECT_EQ(sheetsFor.size(), 5);
  EXPECT_EQ(sheetsFor.first(), u"olga"_s);
}

TEST_F(ScanQrScreenTest, InUsernameModeTheHandleIsTheResult) {
  open(ScanQrMode{.returnUsername = true, .linkMode = false});
  scan(profile + u"#k=aGk.dGhlcmU.eHk"_s);
  ASSERT_TRUE(scannerPage->isReady());
  const std::any result = scannerPage->result();
  ASSERT_NE(std::any_cast<QString>(&result), nullptr);
  EXPECT_EQ(*std::any_cast<QString>(&result), u"olga"_s);
  EXPECT_TRUE(sheetsFor.isEmpty());
}

}  // namespace scan_qr_screen_test
}  // namespace halvoren
