// The own-profile screens of settings over a scripted profile: what the profile screen shows and copies,
// when the editors let "Done" through, and when back asks before dropping edits.
#include "app/features/settings/presentation/edit_bio_screen.h"
#include "app/features/settings/presentation/edit_profile_screen.h"
#include "app/features/settings/presentation/edit_username_screen.h"
#include "app/features/settings/presentation/my_profile_screen.h"
#include "app/features/settings/presentation/profile_avatar_change.h"

#include "app/core/api/api_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/application/edit_profile_controller.h"
#include "app/features/settings/application/edit_username_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_image_picker.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>

namespace halvoren {
namespace settings_profile_screens_test {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QCoro::Task<bool> profilePopHandled() { co_return true; }

// The locations a screen may fall back to; the fake navigator always pops first.
std::shared_ptr<std::vector<foundation::Route>> profileTestRoutes() {
  auto table = std::make_shared<std::vector<foundation::Route>>();
  for (const QString& path : {u"/splash"_s, u"/home"_s})
    table->push_back(
        foundation::Route::screen(path, [](const foundation::RouteState&) -> QWidget* { return nullptr; }));
  return table;
}

class SettingsProfileScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override {
    delete screen_.data();
    settle();
    container_.reset();
    clearApplicationTheme();
  }
  void start(api::UserProfileResponse profile) {
    profile_ = std::move(profile);
    transport_->setResponder([middle = middleNameVisible_](const foundation::TransportRequest& r) {
      if (r.url.path() == u"/api/v1/user/privacy"_s && middle)
        return FakeReply::json(200, {{"success", true},
                                     {"data",
                                      {{"searchableByUsername", true},
                                       {"searchableByName", true},
                                       {"searchableByPhone", true},
                                       {"phoneSearchTooltipSeen", true},
                                       {"presenceVisibility", "EVERYONE"},
                                       {"birthYearVisible", true},
                                       {"middleNameVisible", *middle},
                                       {"showPhoneToComembers", true}}},
                                     {"error", nullptr},
                                     {"meta", {{"requestId", "r"}}}});
      if (r.url.path() == u"/api/v1/user/username-availability"_s)
        return FakeReply::json(200, {{"success", true},
                                     {"data", {{"available", true}, {"reason", nullptr}}},
                                     {"error", nullptr},
                                     {"meta", {{"requestId", "r"}}}});
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto popped = popped_;
    NearestNavigatorLookup lookup = [popped](QWidget*) -> std::optional<NearestNavigator> {
      NearestNavigator nav;
      nav.maybePop = [popped]() {
        ++*popped;
        return profilePopHandled();
      };
      return nav;
    };
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(clipboard_)),
        nearestNavigatorLookupProvider.overrideWithValue(lookup),
        imagePickerProvider.overrideWithValue(std::static_pointer_cast<foundation::ImagePicker>(picker_)),
        imageCropperProvider.overrideWithValue(std::static_pointer_cast<foundation::ImageCropper>(
            std::make_shared<foundation::PassthroughImageCropper>())),
        appRouteTableProvider.overrideWithValue(AppRouteTable(profileTestRoutes())),
        currentUserProfileProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<api::UserProfileResponse> {
              co_return api::UserProfileResponse(profile_);
            }),
    });
    window_.resize(420, 900);
    window_.show();
  }
  void show(QWidget* screen) {
    screen_ = screen;
    screen->resize(420, 900);
    screen->show();
    settle();
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return screen_ ? screen_->findChild<W*>(key) : nullptr;
  }
  bool doneEnabled(const QString& key) const {
    auto* done = find<AuthTopBarCheckButton>(key);
    return done && done->hasOnTap();
  }
  bool dialogShown() const {
    for (auto* dialog : window_.findChildren<HalvorenDialog*>()) {
      if (dialog->isVisible()) return true;
    }
    return false;
  }
  QStringList toasts() const {
    QStringList shown;
    for (auto* toast : window_.findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  QWidget window_;
  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2030, 6, 15, 9));
  // What the privacy settings answer for the middle name; none: they never load.
  std::optional<bool> middleNameVisible_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<int> popped_ = std::make_shared<int>(0);
  std::shared_ptr<foundation::FakeImagePicker> picker_ = std::make_shared<foundation::FakeImagePicker>();
  api::UserProfileResponse profile_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QPointer<QWidget> screen_;
};

api::UserProfileResponse person(QString first, std::optional<QString> middle, std::optional<QString> last,
                                std::optional<QString> bio = std::nullopt,
                                std::optional<foundation::DateTime> birth = std::nullopt) {
  return api::UserProfileResponse{.username = u"anna_k"_s,
                                  .phone = u"+15550100"_s,
                                  .firstName = std::move(first),
                                  .lastName = std::move(last),
                                  .middleName = std::move(middle),
                                  .bio = std::move(bio),
                                  .birthDate = std::move(birth)};
}

TEST_F(SettingsProfileScreensTest, NamesFollowTheHeadlineRules) {
  struct Case {
    api::UserProfileResponse profile;
    QString display;
    QString headline;
  };
  const Case cases[] = {
      {person(u"Anna"_s, std::nullopt, std::nullopt), u"Anna"_s, u"Anna"_s},
      {person(u"Anna"_s, std::nullopt, u"  "_s), u"Anna"_s, u"Anna"_s},
      {person(u"Anna"_s, u" Ivanovna "_s, std::nullopt), u"Anna"_s, u"Anna Ivanovna"_s},
      {person(u"Anna"_s, u"Ivanovna"_s, u" Petrova "_s), u"Anna Petrova"_s, u"Anna Ivanovna Petrova"_s},
      {person(u"Anna"_s, u"  "_s, u"Petrova"_s), u"Anna Petrova"_s, u"Anna Petrova"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(myProfileDisplayName(c.profile), c.display);
    EXPECT_EQ(myProfileHeadlineName(c.profile, true), c.headline);
    EXPECT_EQ(myProfileHeadlineName(c.profile, false), c.display) << "a hidden middle name never shows";
  }
}

TEST_F(SettingsProfileScreensTest, TheProfileShowsBioAndBirthdayOnlyWhenThereAreAnyAndCopiesTheHandle) {
  start(person(u"Anna"_s, std::nullopt, u"Petrova"_s, u"   "_s));
  show(new MyProfileScreen(*container_, {}, &window_));
  ASSERT_NE(find<KitLabel>(u"my-profile-name"_s), nullptr);
  EXPECT_EQ(find<KitLabel>(u"my-profile-name"_s)->text(), u"Anna Petrova"_s);
  EXPECT_EQ(find(u"my-profile-bio"_s), nullptr) << "a bio of blanks shows no line";
  EXPECT_EQ(find(u"my-profile-birthday"_s), nullptr);
  ASSERT_NE(find<HalvorenInfoRow>(u"my-profile-username"_s), nullptr);
  EXPECT_EQ(find<HalvorenInfoRow>(u"my-profile-username"_s)->value(), u"@anna_k"_s);

  find<TapTarget>(u"my-profile-username-copy"_s)->tap();
  settle();
  EXPECT_EQ(clipboard_->text, u"@anna_k"_s);
  EXPECT_TRUE(toasts().contains(u"Copied"_s));
}

TEST_F(SettingsProfileScreensTest, TheHeadlineHidesTheMiddleNameOnlyWhenPrivacySaysSo) {
  for (const std::optional<bool> visible :
       {std::optional<bool>(), std::optional(true), std::optional(false)}) {
    middleNameVisible_ = visible;
    start(person(u"Anna"_s, u"Ivanovna"_s, u"Petrova"_s));
    show(new MyProfileScreen(*container_, {}, &window_));
    ASSERT_NE(find<KitLabel>(u"my-profile-name"_s), nullptr);
    EXPECT_EQ(find<KitLabel>(u"my-profile-name"_s)->text(),
              visible == false ? u"Anna Petrova"_s : u"Anna Ivanovna Petrova"_s);
    TearDown();
    SetUp();
  }
}

TEST_F(SettingsProfileScreensTest, TheBirthdayRowShowsTheLongDate) {
  start(person(u"Anna"_s, std::nullopt, std::nullopt, u"Choir"_s, foundation::DateTime::utc(1990, 5, 17)));
  show(new MyProfileScreen(*container_, {}, &window_));
  ASSERT_NE(find<HalvorenInfoRow>(u"my-profile-birthday"_s), nullptr);
  EXPECT_EQ(find<HalvorenInfoRow>(u"my-profile-birthday"_s)->value(), u"May 17, 1990"_s);
  EXPECT_EQ(find<KitLabel>(u"my-profile-bio"_s)->text(), u"Choir"_s);
}

TEST_F(SettingsProfileScreensTest, TheSectionsBackRunsTheirCloseAndARoutesBackPops) {
  start(person(u"Anna"_s, std::nullopt, std::nullopt));
  int closes = 0;
  show(new MyProfileScreen(
      *container_, [&closes] { ++closes; }, &window_));
  find<TapTarget>(u"top-bar-back"_s)->tap();
  settle();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(*popped_, 0);
}

TEST_F(SettingsProfileScreensTest, BackClosesAtOnceWhenNothingChangedAndAsksOtherwise) {
  start(person(u"Anna"_s, std::nullopt, u"Petrova"_s));
  auto* editor = new EditProfileScreen(*container_, &window_);
  show(editor);
  EXPECT_FALSE(doneEnabled(u"edit-profile-done"_s));
  foundation::spawn(editor->back(), u"[Test]"_s);
  settle();
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(*popped_, 1);

  container_->read(editProfileControllerProvider.notifier())->onLastNameChanged(QString());
  settle();
  EXPECT_TRUE(doneEnabled(u"edit-profile-done"_s));
  foundation::spawn(editor->back(), u"[Test]"_s);
  settle();
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(*popped_, 1) << "nothing closes before the answer";
}

TEST_F(SettingsProfileScreensTest, ABioCannotBeSavedForAProfileWithoutAFirstName) {
  start(person(u"  "_s, std::nullopt, std::nullopt));
  show(new EditBioScreen(*container_, &window_));
  container_->read(editProfileControllerProvider.notifier())->onBioChanged(u"Hello"_s);
  settle();
  EXPECT_FALSE(doneEnabled(u"edit-bio-done"_s));
}

TEST_F(SettingsProfileScreensTest, UsernameDoneWaitsForTheServersYes) {
  start(person(u"Anna"_s, std::nullopt, std::nullopt));
  show(new EditUsernameScreen(*container_, &window_));
  auto controller = container_->read(editUsernameControllerProvider.notifier());
  controller->onUsernameChanged(u"Maria_P"_s);
  settle();
  EXPECT_FALSE(doneEnabled(u"edit-username-done"_s));
  clock_->advance(400ms);
  settle();
  EXPECT_TRUE(doneEnabled(u"edit-username-done"_s));
  controller->onUsernameChanged(u"anna_k"_s);
  settle();
  EXPECT_FALSE(doneEnabled(u"edit-username-done"_s)) << "the current name again is no change";
}

TEST_F(SettingsProfileScreensTest, ThePhotoRowAsksForTheSourceAndExplainsARefusedFile) {
  start(person(u"Anna"_s, std::nullopt, std::nullopt));
  show(new QWidget(&window_));
  QTemporaryDir dir;
  const QString huge = dir.filePath(u"huge.png"_s);
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.write(QByteArray(10 * 1024 * 1024, '\0'));
  }
  picker_->path = huge;

  // Cancel asks nothing further.
  foundation::spawn(changeProfileAvatar(screen_, *container_), u"[Test]"_s);
  settle();
  auto* cancel = window_.findChild<TapTarget*>(u"settings-profile-photo-cancel"_s);
  ASSERT_NE(cancel, nullptr);
  cancel->tap();
  settle();
  EXPECT_EQ(picker_->picks, 0);

  // A file too large for an avatar is refused with its reason, and nothing is uploaded.
  foundation::spawn(changeProfileAvatar(screen_, *container_), u"[Test]"_s);
  settle();
  auto* choose = window_.findChild<TapTarget*>(u"settings-profile-photo-choose"_s);
  ASSERT_NE(choose, nullptr);
  choose->tap();
  settle();
  EXPECT_EQ(picker_->picks, 1);
  EXPECT_TRUE(toasts().contains(u"This photo is larger than 10 MB. Choose a smaller one"_s))
      << toasts().join(u'|').toStdString();
  for (const auto& request : transport_->requests()) EXPECT_FALSE(request.url.path().contains(u"upload"_s));
}

}  // namespace
}  // namespace settings_profile_screens_test
}  // namespace halvoren
