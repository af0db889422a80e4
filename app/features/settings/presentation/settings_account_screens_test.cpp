// The account screens against a scripted server: the devices list with its confirmations, the account
// deletion with its password prompt, and the subscription banner with the links it may open.
#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/features/settings/presentation/delete_account_screen.h"
#include "app/features/settings/presentation/settings_devices_screen.h"
#include "app/features/settings/presentation/settings_subscription_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/session/session_reset.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/settings/presentation/subscription_banner_slot.h"

#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply envelope(Json data) {
  return FakeReply::json(
      200, {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply refusal(int status, const char* code, const char* message) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", message}}},
                                  {"meta", {{"requestId", "r"}}}});
}

Json session(qint64 id, const char* name, bool current, const char* at = "2026-05-03T09:05:00Z") {
  return Json{{"id", id},
              {"deviceName", name},
              {"platform", "ANDROID"},
              {"lastActiveAt", at},
              {"isCurrent", current}};
}

QCoro::Task<> noteReset(std::shared_ptr<int> resets) {
  ++*resets;
  co_return;
}

// Giving's body in miniature: the title, and a button for each action given.
QWidget* bannerStandIn(const SubscriptionBanner& banner, std::function<void()> onPay,
                       std::function<void()> onOpenAdmin, QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* title = new KitLabel(
      banner.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, body);
  title->setObjectName(u"subscription-banner-title"_s);
  int y = 40;
  const std::pair<QString, std::function<void()>> actions[] = {{u"subscription-banner-pay"_s, onPay},
                                                               {u"subscription-banner-admin"_s, onOpenAdmin}};
  for (const auto& [key, action] : actions) {
    if (!action) continue;
    auto* button = new PrimaryButton(key, body);
    button->setObjectName(key);
    button->setOnPressed(action);
    button->setGeometry(0, y, 300, 52);
    y += 60;
  }
  body->setMinimumHeight(y);
  return body;
}

QCoro::Task<QString> knownSlug(foundation::Ref) { co_return u"grace"_s; }
QCoro::Task<QString> noWorkspace(foundation::Ref) {
  throw foundation::StateError(u"No active workspace"_s);
  co_return QString();
}

class SettingsAccountScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    window_.resize(420, 900);
    window_.show();
  }
  void TearDown() override {
    delete screen_.data();
    settle();
    container_.reset();
    clearApplicationTheme();
  }
  void makeContainer(bool slugKnown = true) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    auto resets = resets_;
    auto admin = admin_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(client),
        sessionResetProvider.overrideWithValue(SessionReset([resets] { return noteReset(resets); })),
        settingsAccountLinksProvider.overrideWithValue(
            SettingsAccountLinks{std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.app"_s)),
                                 QUrl(u"https://halvoren.app"_s)}),
        currentWorkspaceSlugProvider.overrideWith(slugKnown ? knownSlug : noWorkspace),
        canOpenSubscriptionAdminProvider.overrideWith([admin](foundation::Ref&) { return *admin; }),
        subscriptionBannerBodyBuilderProvider.overrideWithValue(
            SubscriptionBannerBodyBuilder([](const SubscriptionBanner& b, std::function<void()> pay,
                                             std::function<void()> admin, QWidget* parent) -> QWidget* {
              return bannerStandIn(b, std::move(pay), std::move(admin), parent);
            })),
    });
  }
  template <typename S>
  S* show(S* screen) {
    screen->setParent(&window_);
    screen->resize(420, 900);
    screen->show();
    screen_ = screen;
    settle();
    return screen;
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window_.findChild<W*>(key);
  }
  void click(const QString& key) {
    QWidget* w = find(key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
  }
  QStringList texts(QWidget* root) const {
    QStringList out;
    for (auto* label : root->findChildren<KitLabel*>())
      if (label->isVisibleTo(root) && !label->text().isEmpty()) out.append(label->text());
    return out;
  }
  QStringList calls() const {
    QStringList out;
    for (const auto& r : transport_->requests())
      out.append(QString::fromLatin1(r.method) + u" "_s + r.url.path());
    return out;
  }
  bool toastShows(const QString& text) const {
    for (auto* toast : window_.findChildren<AppToast*>())
      if (toast->message() == text) return true;
    return false;
  }
  bool dialogShown() const { return window_.findChild<HalvorenDialog*>() != nullptr; }

  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2026, 5, 4, 12));
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  std::shared_ptr<int> resets_ = std::make_shared<int>(0);
  std::shared_ptr<bool> admin_ = std::make_shared<bool>(false);
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget window_;
  QPointer<QWidget> screen_;
};

// --- Devices ---------------------------------------------------------------------------------------------

TEST_F(SettingsAccountScreensTest, AListOfTheCurrentSessionAloneSaysSoAndOffersNoTerminateAll) {
  makeContainer();
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true)})));
  auto* screen = show(new SettingsDevicesScreen(*container_, {}));
  ASSERT_NE(find(u"settings-devices-current"_s), nullptr);
  EXPECT_NE(find(u"settings-device-7"_s), nullptr);
  EXPECT_NE(find(u"settings-devices-only-this"_s), nullptr);
  EXPECT_EQ(find(u"settings-devices-terminate-all"_s), nullptr);
  EXPECT_TRUE(texts(screen).contains(u"You're signed in only on this device."_s));
}

TEST_F(SettingsAccountScreensTest, WithoutACurrentSessionAllAreListedAndOfTwoCurrentOnlyTheFirstIsShown) {
  makeContainer();
  transport_->enqueue(envelope(Json::array({session(1, "Old phone", false), session(2, "Laptop", false)})));
  show(new SettingsDevicesScreen(*container_, {}));
  EXPECT_EQ(find(u"settings-devices-current"_s), nullptr);
  auto* others = find(u"settings-devices-others"_s);
  ASSERT_NE(others, nullptr);
  EXPECT_NE(others->findChild<QWidget*>(u"settings-device-1"_s), nullptr);
  EXPECT_NE(others->findChild<QWidget*>(u"settings-device-2"_s), nullptr);
  delete screen_.data();
  settle();

  transport_->enqueue(envelope(
      Json::array({session(3, "Desk A", true, "2026-05-04T11:00:00Z"),
                   session(4, "Desk B", true, "2026-05-04T10:00:00Z"), session(5, "Phone", false)})));
  show(new SettingsDevicesScreen(*container_, {}));
  auto* current = find(u"settings-devices-current"_s);
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current->findChild<QWidget*>(u"settings-device-3"_s), nullptr);
  EXPECT_EQ(find(u"settings-device-4"_s), nullptr) << "the second current session is shown nowhere";
  EXPECT_NE(find(u"settings-devices-others"_s)->findChild<QWidget*>(u"settings-device-5"_s), nullptr);
}

TEST_F(SettingsAccountScreensTest, TheSubtitleLeavesOutABlankCity) {
  struct Case {
    Json city;
    bool current;
    QString expected;
  };
  const Case cases[] = {{"  Kazan ", true, u"Android \u00B7 Kazan \u00B7 online"_s},
                        {"   ", true, u"Android \u00B7 online"_s},
                        {nullptr, true, u"Android \u00B7 online"_s}};
  for (const Case& c : cases) {
    Json s = session(1, "Phone", c.current);
    if (!c.city.is_null()) s["city"] = c.city;
    EXPECT_EQ(deviceSessionSubtitle(api::SessionInfo::fromJson(s), u"en"_s, u"online"_s), c.expected);
  }
  Json other = session(2, "Phone", false, "2026-05-03T09:05:00Z");
  other["platform"] = "WEB";
  const QString subtitle = deviceSessionSubtitle(api::SessionInfo::fromJson(other), u"en"_s, u"online"_s);
  EXPECT_TRUE(subtitle.startsWith(u"Web \u00B7 May 3 "_s)) << subtitle.toStdString();
}

TEST_F(SettingsAccountScreensTest, EndingASessionAsksFirstAndRemovesTheRowBeforeTheServerAnswers) {
  makeContainer();
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true), session(8, "Pixel", false)})));
  show(new SettingsDevicesScreen(*container_, {}));
  click(u"settings-device-8"_s);
  EXPECT_TRUE(dialogShown());
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_NE(find(u"settings-device-8"_s), nullptr) << "Cancel ends nothing";
  EXPECT_EQ(transport_->requests().size(), 1);

  transport_->enqueue(envelope(nullptr).withResponseDelay(3s));
  click(u"settings-device-8"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(find(u"settings-device-8"_s), nullptr) << "gone at once";
  EXPECT_EQ(calls().last(), u"DELETE /api/v1/auth/sessions/8"_s);
  clock_->advance(3s);
  settle();
  EXPECT_EQ(find(u"settings-device-8"_s), nullptr);
}

TEST_F(SettingsAccountScreensTest, AFailedEndShowsTheToastAndTheListComesBack) {
  makeContainer();
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true), session(8, "Pixel", false)})));
  show(new SettingsDevicesScreen(*container_, {}));
  transport_->enqueue(refusal(500, "SERVER.ERROR", "boom"));
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true), session(8, "Pixel", false)})));
  click(u"settings-devices-terminate-all"_s);
  EXPECT_TRUE(dialogShown());
  click(u"halvoren-dialog-primary"_s);
  clock_->advance(1s);
  settle();
  EXPECT_TRUE(toastShows(u"Something went wrong. Please try again."_s));
  EXPECT_NE(find(u"settings-device-8"_s), nullptr);
  EXPECT_EQ(calls().last(), u"GET /api/v1/auth/sessions"_s);
}

TEST_F(SettingsAccountScreensTest, AFailedLoadOffersRetry) {
  makeContainer();
  transport_->enqueue(refusal(500, "SERVER.ERROR", "boom"));
  show(new SettingsDevicesScreen(*container_, {}));
  ASSERT_NE(find(u"settings-devices-error"_s), nullptr);
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true)})));
  click(u"settings-devices-retry"_s);
  EXPECT_NE(find(u"settings-device-7"_s), nullptr);
}

TEST_F(SettingsAccountScreensTest, InThePaneBackRunsOnClose) {
  makeContainer();
  transport_->enqueue(envelope(Json::array({session(7, "Desktop", true)})));
  int closed = 0;
  show(buildSettingsDevicesSectionScreen(*container_, [&closed] { ++closed; }));
  click(u"top-bar-back"_s);
  EXPECT_EQ(closed, 1);
}

// --- Account deletion ------------------------------------------------------------------------------------

TEST_F(SettingsAccountScreensTest, ConfirmingDeletesAtOnceWhenTheServerNeedsNoPassword) {
  makeContainer();
  show(new DeleteAccountScreen(*container_));
  transport_->enqueue(
      envelope({{"deletedAt", "2026-05-04T12:00:00Z"}, {"hardDeleteAt", "2026-06-03T12:00:00Z"}}));
  click(u"delete-account-row"_s);
  EXPECT_TRUE(dialogShown());
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(calls(), QStringList{u"DELETE /api/v1/users/me"_s});
  EXPECT_EQ(*resets_, 1) << "the session ends";
  EXPECT_EQ(find(u"delete-account-password"_s), nullptr);
}

TEST_F(SettingsAccountScreensTest, APasswordRequiredOpensThePromptAndAWrongPasswordKeepsItOpen) {
  makeContainer();
  show(new DeleteAccountScreen(*container_));
  transport_->enqueue(refusal(403, "AUTH.PASSWORD_REQUIRED", "Enter your password"));
  click(u"delete-account-row"_s);
  click(u"halvoren-dialog-primary"_s);
  auto* field = find<HalvorenTextField>(u"delete-account-password"_s);
  ASSERT_NE(field, nullptr) << "the prompt opens";
  auto* submit = find<FullWidthButton>(u"delete-account-password-submit"_s);
  EXPECT_FALSE(submit->isEnabled()) << "nothing typed yet";

  field->controller()->setText(u" wrong "_s);
  settle();
  EXPECT_TRUE(submit->isEnabled());
  transport_->enqueue(refusal(403, "AUTH.PASSWORD_REQUIRED", "Wrong password"));
  click(u"delete-account-password-submit"_s);
  EXPECT_EQ(foundation::parseJson(*transport_->requests().last().body).at("password"), " wrong ");
  ASSERT_NE(find(u"delete-account-password"_s), nullptr) << "the prompt stays";
  EXPECT_TRUE(texts(&window_).contains(u"Wrong password, check it and try again"_s));
  EXPECT_EQ(field->controller()->text(), u" wrong "_s);
  EXPECT_EQ(*resets_, 0);

  field->controller()->setText(u" wrong 2"_s);
  settle();
  EXPECT_FALSE(texts(&window_).contains(u"Wrong password, check it and try again"_s)) << "typing clears it";
  transport_->enqueue(
      envelope({{"deletedAt", "2026-05-04T12:00:00Z"}, {"hardDeleteAt", "2026-06-03T12:00:00Z"}}));
  click(u"delete-account-password-submit"_s);
  EXPECT_EQ(*resets_, 1);
  EXPECT_EQ(find(u"delete-account-password"_s), nullptr) << "closed after the deletion";
}

TEST_F(SettingsAccountScreensTest, AnotherRefusalShowsTheGenericToastAndTheLinkOpensTheDeletionPage) {
  makeContainer();
  show(new DeleteAccountScreen(*container_));
  transport_->enqueue(refusal(403, "AUTH.ACCOUNT_DELETED", "Deleted"));
  click(u"delete-account-row"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_TRUE(toastShows(u"Couldn't delete your account. Please try again later."_s));
  EXPECT_EQ(find(u"delete-account-password"_s), nullptr);

  click(u"delete-account-learn-more"_s);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened[0], QUrl(u"https://halvoren.app/account/delete"_s));
  launcher_->result = false;
  click(u"delete-account-learn-more"_s);
  EXPECT_TRUE(toastShows(u"Couldn't open the page."_s));
}

// --- Subscription ----------------------------------------------------------------------------------------

Json banner(const char* audience, std::optional<const char*> pay, std::optional<const char*> admin) {
  Json b{{"title", "Your trial ends soon"}, {"text", "Choose a plan."}, {"audience", audience}};
  if (pay) b["payUrl"] = *pay;
  if (admin) b["adminUrl"] = *admin;
  return b;
}

TEST_F(SettingsAccountScreensTest, TheAdminButtonNeedsThePermissionAndTheBannerItsLinks) {
  struct Case {
    Json banner;
    bool admin;
    bool payShown;
    bool adminShown;
  };
  const Case cases[] = {
      {banner("ALL", std::nullopt, std::nullopt), true, false, false},
      {banner("ADMINS", "https://pay.example/1", "https://admin.example/1"), false, true, false},
      {banner("ADMINS", "https://pay.example/1", "https://admin.example/1"), true, true, true},
      {banner("admins", "https://pay.example/1", std::nullopt), true, true, false},
  };
  for (const Case& c : cases) {
    *admin_ = c.admin;
    makeContainer();
    transport_->enqueue(envelope(c.banner));
    show(new SettingsSubscriptionScreen(*container_));
    EXPECT_EQ(calls().last(), u"GET /api/v1/workspaces/grace/billing/banner"_s);
    ASSERT_NE(find(u"subscription-banner-title"_s), nullptr);
    auto* pay = find<FullWidthButton>(u"subscription-banner-pay"_s);
    EXPECT_EQ(pay != nullptr, c.payShown) << c.banner.dump();
    EXPECT_EQ(find(u"subscription-banner-admin"_s) != nullptr, c.adminShown) << c.banner.dump();
    delete screen_.data();
    settle();
    container_.reset();
  }
}

TEST_F(SettingsAccountScreensTest, OnlyWebLinksFromTheServerAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{"https://pay.example/1", true},
                        {"HTTP://pay.example/2", true},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"mailto:billing@example.com", false},
                        {"mailto://billing@example.com", false},
                        {"tel://example.com/79990000001", false},
                        {"halvoren://pay", false},
                        {"not a url at all", false},
                        {"https://", false}};
  for (const Case& c : cases) {
    makeContainer();
    transport_->enqueue(envelope(banner("ADMINS", c.url, std::nullopt)));
    show(new SettingsSubscriptionScreen(*container_));
    launcher_->opened.clear();
    click(u"subscription-banner-pay"_s);
    EXPECT_EQ(launcher_->opened.size(), c.opened ? 1 : 0) << c.url;
    EXPECT_EQ(toastShows(u"Couldn't open the link"_s), !c.opened) << c.url;
    delete screen_.data();
    settle();
    container_.reset();
  }
}

TEST_F(SettingsAccountScreensTest, NoWorkspaceOrNoBannerSaysTheStatusIsUnavailable) {
  makeContainer(false);
  show(new SettingsSubscriptionScreen(*container_));
  EXPECT_NE(find(u"settings-subscription-empty"_s), nullptr);
  EXPECT_TRUE(transport_->requests().isEmpty());
  delete screen_.data();
  settle();
  container_.reset();

  makeContainer(true);
  transport_->enqueue(refusal(500, "SERVER.ERROR", "boom"));
  show(new SettingsSubscriptionScreen(*container_));
  EXPECT_NE(find(u"settings-subscription-empty"_s), nullptr);
  EXPECT_TRUE(texts(&window_).contains(u"Couldn't get the subscription status"_s));
}

}  // namespace
}  // namespace halvoren
