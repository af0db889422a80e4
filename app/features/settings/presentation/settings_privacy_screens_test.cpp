// The privacy, blocked-users and process-notification screens against a scripted server: what each shows for
// loading, failure, an empty and a full list; a tap that changes a setting at once and what it sends; a
// failure's toast and the control springing back; the names of blocked users; the toast texts of a failed
// process change.
#include "app/features/settings/presentation/settings_privacy_screens.h"
#include "app/features/settings/presentation/settings_blocked_users_screen.h"
#include "app/features/settings/presentation/settings_privacy_screen.h"
#include "app/features/settings/presentation/settings_process_notifications_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/features/settings/data/process_notifications_exception.h"
#include "app/features/settings/presentation/privacy_glyph_view.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/settle_ui.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <functional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::TransportRequest;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply ok(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply refusal(int status, Json error) {
  return FakeReply::json(status, {{"success", false}, {"error", std::move(error)}});
}

Json privacy(const char* presence = "CONTACTS") {
  return Json{{"searchableByUsername", true},   {"searchableByName", true},
              {"searchableByPhone", false},     {"phoneSearchTooltipSeen", true},
              {"presenceVisibility", presence}, {"birthYearVisible", true},
              {"middleNameVisible", false},     {"showPhoneToComembers", true}};
}

Json process(qint64 id, const char* name, bool muted) {
  return Json{{"processId", id},
              {"processName", name},
              {"muted", muted},
              {"firstNotifiedAt", "2025-03-05T12:00:00Z"}};
}

Json blocked(qint64 id, std::optional<const char*> first, std::optional<const char*> last,
             std::optional<const char*> username) {
  Json user{{"userId", id}, {"blockedAt", "2025-01-01T00:00:00Z"}};
  if (first) user["firstName"] = *first;
  if (last) user["lastName"] = *last;
  if (username) user["username"] = *username;
  return user;
}

FakeReply blockedPage(Json users) {
  const qint64 count = static_cast<qint64>(users.size());
  return FakeReply::json(
      200, {{"success", true},
            {"data", std::move(users)},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", count}, {"totalPages", 1}}}});
}

class SettingsPrivacyScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport_->setResponder([this](const TransportRequest& request) {
      const QString key = QString::fromLatin1(request.method) + u' ' + request.url.path();
      sent_.append(key);
      if (request.body && !request.body->isEmpty()) bodies_.append(foundation::parseJson(*request.body));
      const auto it = answers_.find(key);
      if (it == answers_.end()) return refusal(404, {{"code", "ROUTE.NOT_FOUND"}});
      return it.value()(request);
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    std::shared_ptr<foundation::Clock> clock = clock_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
    });
    setWidgetClock(&window_, clock_.get());
    window_.resize(420, 900);
    window_.show();
  }
  void TearDown() override {
    delete screen_.data();
    settle();
    container_.reset();
    clearApplicationTheme();
  }
  void answer(const QString& key, std::function<FakeReply(const TransportRequest&)> reply) {
    answers_.insert(key, std::move(reply));
  }
  void answer(const QString& key, FakeReply reply) {
    answers_.insert(key, [reply](const TransportRequest&) { return reply; });
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  QWidget* open(QWidget* screen) {
    screen_ = screen;
    screen->setParent(&window_);
    screen->resize(420, 900);
    screen->show();
    settle();
    return screen;
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return screen_ ? screen_->findChild<W*>(key) : nullptr;
  }
  QStringList labels(QWidget* root) const {
    QStringList out;
    if (!root) return out;
    for (auto* label : root->findChildren<KitLabel*>())
      if (label->isVisibleTo(root) && !label->text().isEmpty()) out.append(label->text());
    return out;
  }
  QStringList toasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_.findChildren<AppToast*>())
      if (toast->isVisibleTo(&window_)) shown.append(toast->message());
    return shown;
  }
  void tap(const QString& key) {
    auto* target = find<TapTarget>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  QHash<QString, std::function<FakeReply(const TransportRequest&)>> answers_;
  QStringList sent_;
  QList<Json> bodies_;
  QWidget window_;
  QPointer<QWidget> screen_;
};

// --- Privacy ---------------------------------------------------------------------------------------------

TEST_F(SettingsPrivacyScreensTest, PrivacyShowsTheChosenPresenceAndTheThreeSwitches) {
  struct Case {
    const char* wire;
    const char* checked;
  };
  const Case cases[] = {
      {"ALL", "all"}, {"CONTACTS", "contacts"}, {"NOBODY", "nobody"}, {"FRIENDS", "nobody"}};
  for (const Case& c : cases) {
    answer(u"GET /api/v1/user/privacy"_s, ok(privacy(c.wire)));
    open(buildSettingsPrivacySectionScreen(*container_, {}));
    for (const char* option : {"all", "contacts", "nobody"}) {
      auto* check =
          find<PrivacyGlyphView>(u"settings-privacy-presence-"_s + QLatin1String(option) + u"-check"_s);
      ASSERT_NE(check, nullptr) << option;
      EXPECT_EQ(check->glyph() != 0, QByteArray(option) == c.checked) << c.wire << " / " << option;
    }
    EXPECT_TRUE(find<HalvorenSwitch>(u"settings-privacy-birth-year-switch"_s)->isOn());
    EXPECT_FALSE(find<HalvorenSwitch>(u"settings-privacy-patronymic-switch"_s)->isOn());
    EXPECT_TRUE(find<HalvorenSwitch>(u"settings-privacy-phone-switch"_s)->isOn());
    delete screen_.data();
    settle();
  }
}

TEST_F(SettingsPrivacyScreensTest, APrivacySwitchMovesAtOnceAndSpringsBackWithAToastWhenRefused) {
  answer(u"GET /api/v1/user/privacy"_s, ok(privacy()));
  answer(u"PATCH /api/v1/user/privacy"_s, refusal(500, {{"code", "X"}}).withResponseDelay(1s));
  open(buildSettingsPrivacySectionScreen(*container_, {}));
  auto* toggle = find<HalvorenSwitch>(u"settings-privacy-birth-year-switch"_s);
  ASSERT_NE(toggle, nullptr);
  toggle->tap();
  settle();
  EXPECT_FALSE(toggle->isOn()) << "moved before the answer";
  ASSERT_FALSE(bodies_.isEmpty());
  EXPECT_EQ(bodies_.last(), Json({{"birthYearVisible", false}}));
  clock_->advance(1s);
  settle();
  EXPECT_TRUE(toggle->isOn()) << "back to the server's value after the reread";
  EXPECT_EQ(sent_.last(), u"GET /api/v1/user/privacy"_s);
  EXPECT_EQ(toasts(), QStringList{u"Couldn't save. Please try again."_s});
}

TEST_F(SettingsPrivacyScreensTest, APrivacyRowFlipsItsSwitchAndAPresenceRowSendsItsChoice) {
  answer(u"GET /api/v1/user/privacy"_s, ok(privacy()));
  answer(u"PATCH /api/v1/user/privacy"_s, [](const TransportRequest& request) {
    Json stored = privacy();
    const Json change = foundation::parseJson(*request.body);
    for (const auto& [key, value] : change.items()) stored[key] = value;
    return ok(stored);
  });
  open(buildSettingsPrivacySectionScreen(*container_, {}));
  tap(u"settings-privacy-patronymic"_s);
  EXPECT_TRUE(find<HalvorenSwitch>(u"settings-privacy-patronymic-switch"_s)->isOn());
  EXPECT_EQ(bodies_.last(), Json({{"middleNameVisible", true}}));
  tap(u"settings-privacy-presence-contacts"_s);
  EXPECT_EQ(bodies_.last(), Json({{"presenceVisibility", "CONTACTS"}})) << "sent although already chosen";
  tap(u"settings-privacy-presence-nobody"_s);
  EXPECT_NE(find<PrivacyGlyphView>(u"settings-privacy-presence-nobody-check"_s)->glyph(), 0u);
  EXPECT_EQ(find<PrivacyGlyphView>(u"settings-privacy-presence-contacts-check"_s)->glyph(), 0u);
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(SettingsPrivacyScreensTest, PrivacyLoadFailureOffersRetryAndTheBackActionRunsOnClose) {
  int reads = 0;
  answer(u"GET /api/v1/user/privacy"_s, [&reads](const TransportRequest&) {
    return ++reads == 1 ? refusal(500, {{"code", "X"}}) : ok(privacy());
  });
  int closed = 0;
  open(buildSettingsPrivacySectionScreen(*container_, [&closed] { ++closed; }));
  ASSERT_NE(find(u"settings-privacy-error"_s), nullptr);
  EXPECT_TRUE(labels(screen_).contains(u"Couldn't load privacy settings"_s));
  tap(u"settings-privacy-retry"_s);
  EXPECT_EQ(find(u"settings-privacy-error"_s), nullptr);
  EXPECT_NE(find(u"settings-privacy-birth-year"_s), nullptr);
  auto* bar = screen_->findChild<AuthTopBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->backButton(), nullptr);
  bar->backButton()->tap();
  settle();
  EXPECT_EQ(closed, 1);
}

// --- Blocked users ---------------------------------------------------------------------------------------

TEST_F(SettingsPrivacyScreensTest, BlockedUserNames) {
  struct Case {
    std::optional<QString> first, last, username;
    QString shown;
  };
  const Case cases[] = {
      {u"Anna"_s, u"Petrova"_s, u"anna"_s, u"Anna Petrova"_s},
      {u"Anna"_s, std::nullopt, std::nullopt, u"Anna"_s},
      {std::nullopt, u"Petrova"_s, std::nullopt, u"Petrova"_s},
      {std::nullopt, std::nullopt, u"anna"_s, u"@anna"_s},
      {u"  "_s, u" "_s, u"anna"_s, u"@anna"_s},
      {std::nullopt, std::nullopt, std::nullopt, u"Deleted account"_s},
      {u""_s, std::nullopt, std::nullopt, u"Deleted account"_s},
  };
  for (const Case& c : cases) {
    api::BlockedUserResponse user;
    user.firstName = c.first;
    user.lastName = c.last;
    user.username = c.username;
    EXPECT_EQ(blockedUserDisplayName(user, u"Deleted account"_s), c.shown) << c.shown.toStdString();
  }
}

TEST_F(SettingsPrivacyScreensTest, BlockedUsersRowsShowNamesAndUnblockingTheLastLeavesTheEmptyText) {
  Json users = Json::array({blocked(7, std::nullopt, std::nullopt, "ghost"),
                            blocked(8, std::nullopt, std::nullopt, std::nullopt)});
  answer(u"GET /api/v1/users/me/blocks"_s, [&users](const TransportRequest&) { return blockedPage(users); });
  answer(u"DELETE /api/v1/users/7/block"_s, ok(nullptr));
  answer(u"DELETE /api/v1/users/8/block"_s, ok(nullptr));
  open(buildSettingsBlockedUsersSectionScreen(*container_, {}));
  EXPECT_EQ(find<KitLabel>(u"blocked-user-7-name"_s)->text(), u"@ghost"_s);
  EXPECT_EQ(find<KitLabel>(u"blocked-user-7-username"_s)->text(), u"@ghost"_s);
  EXPECT_EQ(find<KitLabel>(u"blocked-user-8-name"_s)->text(), u"Deleted account"_s);
  EXPECT_EQ(find(u"blocked-user-8-username"_s), nullptr);

  tap(u"blocked-user-7-unblock"_s);
  EXPECT_EQ(sent_.last(), u"DELETE /api/v1/users/7/block"_s) << "no question asked";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(find(u"blocked-user-7"_s), nullptr);
  EXPECT_NE(find(u"blocked-user-8"_s), nullptr);
  tap(u"blocked-user-8-unblock"_s);
  ASSERT_NE(find(u"settings-blocked-users-empty"_s), nullptr);
  EXPECT_TRUE(labels(screen_).contains(u"You haven't blocked anyone"_s));
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(SettingsPrivacyScreensTest, AFailedUnblockKeepsTheRowAndSaysSo) {
  answer(u"GET /api/v1/users/me/blocks"_s, blockedPage(Json::array({blocked(7, "Anna", "Petrova", "anna")})));
  answer(u"DELETE /api/v1/users/7/block"_s, refusal(500, {{"code", "X"}}));
  open(buildSettingsBlockedUsersSectionScreen(*container_, {}));
  tap(u"blocked-user-7-unblock"_s);
  EXPECT_NE(find(u"blocked-user-7"_s), nullptr);
  EXPECT_EQ(toasts(), QStringList{u"Couldn't unblock. Please try again."_s});
}

TEST_F(SettingsPrivacyScreensTest, BlockedUsersLoadFailureOffersRetry) {
  int reads = 0;
  answer(u"GET /api/v1/users/me/blocks"_s, [&reads](const TransportRequest&) {
    return ++reads <= 2 ? refusal(500, {{"code", "X"}}) : blockedPage(Json::array());
  });
  open(buildSettingsBlockedUsersSectionScreen(*container_, {}));
  ASSERT_NE(find(u"settings-blocked-users-error"_s), nullptr);
  EXPECT_TRUE(labels(screen_).contains(u"Couldn't load the list."_s));
  reads = 2;
  tap(u"settings-blocked-users-retry"_s);
  EXPECT_NE(find(u"settings-blocked-users-empty"_s), nullptr);
}

// --- Process notifications -------------------------------------------------------------------------------

TEST_F(SettingsPrivacyScreensTest, ProcessFailureTexts) {
  const QString gone = u"gone"_s;
  const QString generic = u"generic"_s;
  struct Case {
    const char* what;
    std::exception_ptr failure;
    QString shown;
  };
  const Case cases[] = {
      {"process gone",
       std::make_exception_ptr(ProcessNotificationsException(u"WORKFLOW.PROCESS_NOT_FOUND"_s, u"Gone"_s)),
       gone},
      {"server message", std::make_exception_ptr(ProcessNotificationsException(u"X.Y"_s, u"Try later"_s)),
       u"Try later"_s},
      {"empty message", std::make_exception_ptr(ProcessNotificationsException(u"X.Y"_s, u""_s)), generic},
      {"no message", std::make_exception_ptr(ProcessNotificationsException(std::nullopt, std::nullopt)),
       generic},
      {"another failure", std::make_exception_ptr(std::runtime_error("boom")), generic},
  };
  for (const Case& c : cases)
    EXPECT_EQ(processNotificationFailureText(c.failure, gone, generic), c.shown) << c.what;
}

TEST_F(SettingsPrivacyScreensTest, ProcessRowsShowTheirStateAndASwitchSpringsBackWhenTheProcessIsGone) {
  answer(
      u"GET /api/v1/workflow/notifications/subscriptions"_s,
      ok(Json::array({process(3, "Welcome for new guests", false), process(4, "Meeting reminder", true)})));
  answer(u"PATCH /api/v1/workflow/notifications/subscriptions/3"_s,
         refusal(404, {{"code", "WORKFLOW.PROCESS_NOT_FOUND"}, {"message", "Gone"}}).withResponseDelay(1s));
  answer(u"PATCH /api/v1/workflow/notifications/subscriptions/4"_s,
         refusal(409, {{"code", "WORKFLOW.BUSY"}, {"message", "The process is being edited"}}));
  open(new SettingsProcessNotificationsScreen(*container_));
  auto* welcome = find<HalvorenFormRow>(u"process-subscription-3"_s);
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(labels(welcome).contains(u"Writing to you since March 5, 2025"_s));
  EXPECT_TRUE(labels(welcome).contains(u"Welcome for new guests"_s));
  auto* on = find<HalvorenSwitch>(u"process-subscription-3-switch"_s);
  auto* off = find<HalvorenSwitch>(u"process-subscription-4-switch"_s);
  EXPECT_TRUE(on->isOn());
  EXPECT_FALSE(off->isOn());
  EXPECT_TRUE(
      labels(screen_).contains(u"Your organization's processes — a welcome for a new guest, a reminder about "
                               u"a meeting. Switch off the "
                               u"ones you don't need: the rest keep writing as before."_s));

  on->tap();
  settle();
  EXPECT_FALSE(on->isOn()) << "moved before the answer";
  EXPECT_EQ(bodies_.last(), Json({{"muted", true}}));
  clock_->advance(1s);
  settle();
  EXPECT_TRUE(on->isOn());
  EXPECT_EQ(toasts(), QStringList{u"This process no longer writes to you."_s});

  off->tap();
  settle();
  EXPECT_FALSE(off->isOn());
  EXPECT_EQ(toasts(), QStringList{u"The process is being edited"_s});
}

TEST_F(SettingsPrivacyScreensTest, ProcessListEmptyFailedAndRetried) {
  int reads = 0;
  answer(u"GET /api/v1/workflow/notifications/subscriptions"_s, [&reads](const TransportRequest&) {
    return ++reads == 1 ? refusal(500, {{"code", "X"}}) : FakeReply::bytes(200, QByteArray());
  });
  open(new SettingsProcessNotificationsScreen(*container_));
  ASSERT_NE(find(u"settings-process-notifications-error"_s), nullptr);
  EXPECT_TRUE(labels(screen_).contains(u"Couldn't load the list."_s));
  tap(u"settings-process-notifications-retry"_s);
  EXPECT_EQ(reads, 2);
  ASSERT_NE(find(u"settings-process-notifications-empty"_s), nullptr) << "a reply without an envelope";
  EXPECT_TRUE(labels(screen_).contains(u"Nothing has reached you yet"_s));
}

}  // namespace
}  // namespace halvoren
