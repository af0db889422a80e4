// Where the keyboard lands on the announcement gate.
#include "app/features/membership/presentation/announcement_gate_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/features/membership/application/announcements_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::Json;

class AnnouncementGateScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport_->setResponder([](const foundation::TransportRequest& r) {
      if (r.url.path() == u"/api/v1/announcements/pending"_s) {
        const Json items = Json::array({{{"id", 5},
                                         {"kind", "INFO"},
                                         {"title", "Choir"},
                                         {"body", "No rehearsal"},
                                         {"createdAt", "2026-06-10T07:00:00Z"}}});
        return FakeReply::json(
            200, {{"success", true}, {"data", items}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    const foundation::Stream<foundation::CentrifugoPublication> published = publications_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(1)),
        announcementPublicationsProvider.overrideWith([published](foundation::Ref&) { return published; }),
    });
  }
  void TearDown() override {
    gate_.reset();
    container_.reset();
    clearApplicationTheme();
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  foundation::StreamController<foundation::CentrifugoPublication> publications_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<AnnouncementGateScreen> gate_;
};

// The router puts the keyboard on the control a screen marks, else on its first Tab stop, which on the gate is
// its scroll area: a client that starts signed in shows the gate before its window is active, when the gate's
// own focus call is lost, so OK must be the marked control for Return to acknowledge.
TEST_F(AnnouncementGateScreenTest, TheKeyboardLandsOnOkWhenTheGateComesToTheFront) {
  gate_ = std::make_unique<AnnouncementGateScreen>(*container_);
  gate_->resize(800, 600);
  gate_->show();
  auto* ok = gate_->findChild<QWidget*>(u"announcement-gate-ok"_s);
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return ok->isVisible(); }))
      << "the announcement never showed its OK";
  EXPECT_EQ(initialFocusOf(gate_.get()), ok)
      << "the keyboard would land on "
      << (initialFocusOf(gate_.get()) ? initialFocusOf(gate_.get())->metaObject()->className() : "nothing");
}

}  // namespace
}  // namespace halvoren
