// ConsentScreenTest: the fixture of the screens that join or connect the user after showing documents to
// accept (a workspace invite, a scanned contact): a window in virtual time, a real router over empty pages,
// a scripted transport that records "METHOD /path" of every request, the container's usual overrides (the
// API client on that transport, the router, the session, the clock, a navigator that goes where it is told)
// and the steps such a test takes: pump, find, tap, tick a document's box, read the kinds a body accepted.
//
//   class MyScreenTest : public testing::ConsentScreenTest {
//     void SetUp() override { startRouter({u"/home"_s, u"/invite/:token"_s}, u"/invite/tok"_s); }
//   };
//   transport->setResponder([this](const foundation::TransportRequest& r) { record(r); return apiEnvelope({}); });
//   container = std::make_unique<foundation::ProviderContainer>(baseOverrides(auth));
//
// Tests only (include from *_test.cpp). UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/consent/document_consent.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

namespace halvoren::testing {

// Goes where it is told, as start-up's navigator does.
class RouterNavigator : public DeepLinkNavigator {
 public:
  explicit RouterNavigator(std::shared_ptr<foundation::Router> router) : router_(std::move(router)) {}
  void go(const QString& location) override { router_->go(location); }
  void push(const QString& location) override { router_->go(location); }
  void openOnStack(const QString& location) override { router_->go(location); }

 private:
  std::shared_ptr<foundation::Router> router_;
};

// The server's success envelope around `data`.
inline foundation::FakeReply apiEnvelope(foundation::Json data) {
  return foundation::FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

// The server's refusal with `code` (and `message`, when given).
inline foundation::FakeReply apiRefusal(int status, const char* code, const char* message = nullptr) {
  foundation::Json error{{"code", code}};
  if (message) error["message"] = message;
  return foundation::FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

class ConsentScreenTest : public ::testing::Test {
 protected:
  ConsentScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 900);
  }
  ~ConsentScreenTest() override { clearApplicationTheme(); }

  // A router over an empty page for each pattern, at `initial`.
  void startRouter(std::initializer_list<QString> patterns, const QString& initial) {
    std::vector<foundation::Route> pages;
    for (const QString& p : patterns) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = initial});
  }

  // Notes "METHOD /path" of a request and gives it back.
  QString record(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    calls << key;
    return key;
  }

  std::vector<foundation::Override> baseOverrides(AuthState auth) {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    return {
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)),
        appRouterProvider.overrideWithValue(router),
        initialAuthStateProvider.overrideWithValue(auth),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        deepLinkNavigatorProvider.overrideWithValue(
            std::static_pointer_cast<DeepLinkNavigator>(std::make_shared<RouterNavigator>(router))),
    };
  }

  void pump() {
    using namespace std::chrono_literals;
    for (int i = 0; i < 6; ++i) {
      // A spinner animates for as long as it shows: the clock moves by steps, never "until idle".
      clock->advance(20ms);
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  template <typename W = QWidget>
  W* find(const QString& key) {
    pump();
    return window.findChild<W*>(key);
  }
  void tapButton(const QString& key) {
    auto* button = find<PrimaryButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    ASSERT_TRUE(button->isEnabled()) << key.toStdString();
    button->tap();
    pump();
  }
  bool enabled(const QString& key) {
    auto* button = find<PrimaryButton>(key);
    return button && button->isEnabled();
  }
  // Ticks the box of the document line keyed `key`.
  void tick(const QString& key) {
    auto* line = find<QWidget>(key);
    ASSERT_NE(line, nullptr) << key.toStdString();
    auto* consent = qobject_cast<DocumentConsent*>(line) ? qobject_cast<DocumentConsent*>(line)
                                                         : line->findChild<DocumentConsent*>();
    ASSERT_NE(consent, nullptr);
    QTest::mouseClick(consent->checkboxTarget(), Qt::LeftButton);
    pump();
  }
  // The document kinds a sent body accepted, in order.
  static QStringList consentKinds(const foundation::Json& body) {
    QStringList kinds;
    for (const foundation::Json& c : body.at("consents")) kinds << foundation::jsonString(c.at("kind"));
    return kinds;
  }

  QWidget window;
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  QStringList calls;
};

}  // namespace halvoren::testing
