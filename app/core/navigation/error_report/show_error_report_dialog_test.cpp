#include "app/core/navigation/error_report/show_error_report_dialog.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/error_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/json/json.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/router/router.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

class ShowErrorReportDialogTest : public ::testing::Test {
 protected:
  ShowErrorReportDialogTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 800);
    window_.show();
    router_->go(u"/chats/42?tab=info"_s);
    settle();
  }
  ~ShowErrorReportDialogTest() override {
    window_.hide();
    clearApplicationTheme();
  }

  std::unique_ptr<foundation::ProviderContainer> makeContainer() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    return std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        clientReportDeviceProvider.overrideWithValue(
            ClientReportDevice{u"3.4.9+349"_s, u"Desk"_s, std::nullopt}),
        clipboardProvider.overrideWithValue(std::shared_ptr<foundation::Clipboard>(clipboard_)),
        appRouterProvider.overrideWithValue(router_)});
  }
  void settle() { foundation::testing::settleUi(clock_); }
  template <typename T>
  T* find(const QString& key) {
    return foundation::testing::findKey<T>(window_, key);
  }
  bool dialogOpen() {
    auto* route = find<ModalRoute>(u"modal-route"_s);
    return route && !route->isClosed();
  }
  const AppToast* toast() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto toasts = window_.findChildren<AppToast*>();
    return toasts.isEmpty() ? nullptr : toasts.constLast();
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::Router> router_ =
      std::make_shared<foundation::Router>(foundation::Router::Options{
          .routes = {foundation::Route::screen(u"/chats/:id"_s,
                                               [](const foundation::RouteState&) { return nullptr; })},
          .initialLocation = u"/chats/1"_s});
  QWidget window_;
};

TEST_F(ShowErrorReportDialogTest, TheReportNamesTheRouteAndItsOutcomeIsToldInTheUsersLanguage) {
  struct Case {
    const char* name;
    QLocale locale;
    bool serverAccepts;
    QString toast;
    FeedbackKind kind;
  };
  const Case cases[] = {
      {"sent", QLocale(QLocale::English), true, u"Report sent. Thank you!"_s, FeedbackKind::success},
      {"refused", QLocale(QLocale::English), false, u"Couldn't send the report. Try again later."_s,
       FeedbackKind::error},
      {"sent, Russian", QLocale(QLocale::Russian), true, u"Отчёт отправлен. Спасибо!"_s,
       FeedbackKind::success},
      {"refused, Russian", QLocale(QLocale::Russian), false,
       u"Не удалось отправить отчёт. Попробуйте позже."_s, FeedbackKind::error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.setLocale(c.locale);
    auto container = makeContainer();
    transport_->enqueue(c.serverAccepts
                            ? FakeReply::json(200, {{"success", true}, {"data", nullptr}})
                            : FakeReply::json(500, {{"success", false}, {"error", {{"code", "X"}}}}));
    const qsizetype before = transport_->requests().size();
    foundation::SharedFuture<> closed(showErrorReportDialog(
        &window_, *container, UnexpectedUiError{u"AUTH.BOOM"_s, u"req-1"_s, std::nullopt}));
    container.reset();  // the dialog keeps what it took from the container
    settle();
    auto* send = find<PrimaryButton>(u"error-report-send"_s);
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    settle();

    ASSERT_EQ(transport_->requests().size(), before + 1) << "one report, never retried";
    const auto& request = transport_->requests().constLast();
    EXPECT_EQ(request.url.path(), u"/api/v1/client-reports"_s);
    const Json body = foundation::parseJson(request.body.value_or(QByteArray()));
    EXPECT_EQ(body.at("route"), "/chats/42");
    EXPECT_EQ(body.at("errorCode"), "AUTH.BOOM");
    EXPECT_FALSE(dialogOpen()) << "the dialog closes after the report either way";
    ASSERT_TRUE(closed.isReady());
    EXPECT_NO_THROW(closed.result()) << "the report action never fails";
    const AppToast* shown = toast();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message(), c.toast);
    EXPECT_EQ(shown->kind(), c.kind);
  }
}

TEST_F(ShowErrorReportDialogTest, CopyingTheDetailsUsesTheClipboardOfTheContainer) {
  auto container = makeContainer();
  foundation::SharedFuture<> closed(
      showErrorReportDialog(&window_, *container, UnexpectedUiError{std::nullopt, u"req-7"_s, u"Boom"_s}));
  settle();
  auto* chip = find<QWidget>(u"error-report-copy"_s);
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton);
  settle();
  EXPECT_EQ(clipboard_->text, u"requestId: req-7\nmessage: Boom"_s);
}

TEST(ReportedRouteTest, TheQueryAndFragmentAreLeftOut) {
  EXPECT_EQ(reportedRoute(u"/chats/42?tab=info"_s), u"/chats/42"_s);
  EXPECT_EQ(reportedRoute(u"/auth/otp#x?y"_s), u"/auth/otp"_s);
  EXPECT_EQ(reportedRoute(u"/home"_s), u"/home"_s);
}

}  // namespace
}  // namespace halvoren
