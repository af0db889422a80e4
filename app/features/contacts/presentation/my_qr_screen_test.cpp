// The user's own QR screen in virtual time: the card holds the scan link of the current token and follows each
// refresh, falls back to the plain profile link when no token can be minted, and the share-contact sheet
// shares and copies the plain link.
#include "app/features/contacts/presentation/my_qr_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/deeplink/halvoren_link.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/contacts/presentation/profile_qr_card.h"
#include "app/features/home/application/current_user_profile.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/share_sheet.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace my_qr_screen_test {

using foundation::FakeReply;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply minted(const std::string& token) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"token", token}, {"expiresIn", 300}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

QCoro::Task<api::UserProfileResponse> anna(foundation::Ref) {
  api::UserProfileResponse profile;
  profile.username = u"anna"_s;
  profile.firstName = u"Anna"_s;
  profile.lastName = u"  "_s;
  co_return profile;
}

class MyQrScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 900);
    transport->setResponder([this](const foundation::TransportRequest&) {
      if (replies.empty())
        return FakeReply::json(400, {{"success", false}, {"error", {{"code", "SCAN.TOKEN_INVALID"}}}});
      FakeReply next = replies.front();
      replies.pop_front();
      return next;
    });
  }
  void TearDown() override {
    delete screen;
    pump();
    clearApplicationTheme();
  }
  void open() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        currentUserProfileProvider.overrideWith(anna),
        clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(clipboard)),
        shareSheetProvider.overrideWithValue(std::static_pointer_cast<foundation::ShareSheet>(shareSheet)),
    });
    screen = new MyQrScreen(*container, &window);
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
  QString encoded() { return screen->card() ? screen->card()->encodedText() : QString(); }
  QStringList toasts() {
    QStringList shown;
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window) && toast->parentWidget()->isVisible()) shown << toast->message();
    }
    return shown;
  }

  QWidget window;
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::FakeClipboard> clipboard = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeShareSheet> shareSheet = std::make_shared<foundation::FakeShareSheet>();
  std::deque<FakeReply> replies;
  std::unique_ptr<foundation::ProviderContainer> container;
  MyQrScreen* screen = nullptr;
  const QString link = buildUserShareUrl(u"anna"_s);
};

TEST_F(MyQrScreenTest, TheCodeHoldsTheCurrentTokenAndFollowsEachRefresh) {
  replies = {minted("a.a.a"), minted("b.b.b")};
  open();
  ASSERT_NE(screen->card(), nullptr);
  EXPECT_EQ(encoded(), link + u"#k=a.a.a"_s);
  auto* name = window.findChild<KitLabel*>(u"profile-qr-name"_s);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), u"Anna"_s) << "a blank last name is left out";
  ProfileQrCard* before = screen->card();
  clock->advance(290s);
  pump();
  EXPECT_EQ(encoded(), link + u"#k=b.b.b"_s);
  EXPECT_EQ(screen->card(), before) << "only the code changes";
}

TEST_F(MyQrScreenTest, WithoutATokenTheCodeIsThePlainProfileLink) {
  open();
  EXPECT_EQ(encoded(), link);
}

TEST_F(MyQrScreenTest, TheShareSheetSharesAndCopiesThePlainLink) {
  replies = {minted("a.a.a")};
  open();
  auto* shareLink = window.findChild<PrimaryButton*>(u"my-qr-share-link"_s);
  ASSERT_NE(shareLink, nullptr);
  shareLink->tap();
  pump();
  auto* share = window.findChild<PrimaryButton*>(u"share-contact-share"_s);
  ASSERT_NE(share, nullptr) << "the sheet is open";
  share->tap();
  pump();
  ASSERT_EQ(shareSheet->requests.size(), 1);
  EXPECT_EQ(shareSheet->requests[0].text,
            u"My profile on Halvoren: "_s + link + u" — you can message me there."_s)
      << "never the scan link";
  auto* copy = window.findChild<HalvorenFormRow*>(u"share-contact-copy"_s);
  ASSERT_NE(copy, nullptr);
  copy->tap();
  pump();
  EXPECT_EQ(clipboard->text, link);
  EXPECT_EQ(toasts(), QStringList{u"Link copied"_s});
}

}  // namespace my_qr_screen_test
}  // namespace halvoren
