// ctest-label: realtime (the edit form's save writes the local database, which answers from its own thread)
// The contact forms against a scripted server: what Save sends, the form while the request runs, where each
// refusal shows, a reply that comes after the form has gone, and the edit form's phone and country.
#include "app/features/contacts/presentation/create_contact_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/application/create_contact_controller.h"
#include "app/features/contacts/presentation/edit_contact_screen.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

// The locations a form may fall back to; the fake navigator always pops first.
std::shared_ptr<std::vector<foundation::Route>> formsTestRoutes() {
  auto table = std::make_shared<std::vector<foundation::Route>>();
  for (const QString& path :
       {QStringLiteral("/splash"), QStringLiteral("/home"), QStringLiteral("/settings/family")})
    table->push_back(
        foundation::Route::screen(path, [](const foundation::RouteState&) -> QWidget* { return nullptr; }));
  return table;
}

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QStringList noContactTokens(const QString&) { return {}; }

QCoro::Task<bool> poppedByTheFakeNavigator() { co_return true; }

Json contactReply(qint64 id, const char* first) {
  return {{"success", true},
          {"data",
           {{"id", id},
            {"firstName", first},
            {"source", "MANUAL"},
            {"isFavorite", false},
            {"createdAt", "2026-01-01T00:00:00Z"},
            {"updatedAt", "2026-01-02T00:00:00Z"}}},
          {"error", nullptr},
          {"meta", {{"requestId", "r"}}}};
}

Json refusal(const char* code, const char* message) {
  return {{"success", false},
          {"data", nullptr},
          {"error", {{"code", code}, {"message", message}}},
          {"meta", {{"requestId", "r"}}}};
}

class ContactFormsTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    db_ = openDatabase();
    auto dao = std::make_shared<ContactsDao>(*db_, &noContactTokens);
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repository_ = std::make_shared<ContactsRepository>(
        std::make_shared<foundation::HttpClient>(base, transport_), dao, nullptr, clock_);
    auto loop = std::make_shared<SyncRetryLoop>(
        clock_, [this]() -> QCoro::Task<> { return countSync(); }, [](const SyncStatus&) {});
    auto sync = std::make_shared<ContactsListSync>(loop);
    std::shared_ptr<foundation::Clock> clock = clock_;
    auto popped = popped_;
    NearestNavigatorLookup lookup = [popped](QWidget*) -> std::optional<NearestNavigator> {
      NearestNavigator nav;
      nav.maybePop = [popped]() {
        ++*popped;
        return poppedByTheFakeNavigator();
      };
      return nav;
    };
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        contactsRepositoryProvider.overrideWithValue(repository_),
        contactsListSyncProvider.overrideWithValue(sync),
        nearestNavigatorLookupProvider.overrideWithValue(lookup),
        appRouteTableProvider.overrideWithValue(AppRouteTable(formsTestRoutes())),
    });
    window_.resize(420, 800);
    window_.show();
  }
  void TearDown() override {
    delete screen_.data();
    settle();
    container_.reset();
    testing::settleDatabase(*db_, *clock_);
    clearApplicationTheme();
  }
  QCoro::Task<> countSync() {
    ++syncs_;
    co_return;
  }
  void settle() { testing::settleDatabase(*db_, *clock_); }
  template <typename Screen, typename... Args>
  Screen* open(Args&&... args) {
    auto* screen = new Screen(*container_, std::forward<Args>(args)..., &window_);
    screen->resize(420, 800);
    screen->show();
    screen_ = screen;
    settle();
    return screen;
  }
  void save(QWidget* screen) {
    foundation::spawn(dynamic_cast<CreateContactScreen*>(screen)
                          ? static_cast<CreateContactScreen*>(screen)->submit()
                          : static_cast<EditContactScreen*>(screen)->submit(),
                      u"[Test]"_s);
    settle();
  }
  Json lastBody() const {
    const auto& request = transport_->requests().last();
    return request.body ? foundation::parseJson(*request.body) : Json();
  }
  bool withdrawn(QWidget* screen) const {
    auto* bar = screen->findChild<AuthTopBar*>();
    return bar && bar->backButton() == nullptr;
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<ContactsRepository> repository_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::shared_ptr<int> popped_ = std::make_shared<int>(0);
  int syncs_ = 0;
  QWidget window_;
  QPointer<QWidget> screen_;
};

TEST_F(ContactFormsTest, CreateSendsTheCheckedEntryHoldsTheFormWhileWaitingAndLeavesOnSuccess) {
  auto* screen = open<CreateContactScreen>();
  screen->firstName()->setText(u" Anna "_s);
  screen->phone()->setText(u"8 999 123-45-67"_s);
  transport_->enqueue(FakeReply::json(200, contactReply(41, "Anna")).withResponseDelay(5s));
  save(screen);

  ASSERT_EQ(transport_->requests().size(), 1);
  EXPECT_EQ(transport_->requests().last().method, "POST");
  EXPECT_EQ(lastBody(), (Json{{"firstName", "Anna"}, {"phone", "+79991234567"}, {"source", "MANUAL"}}))
      << "no last name, no username";
  EXPECT_TRUE(screen->isBusy());
  EXPECT_TRUE(withdrawn(screen)) << "no back action while saving";
  EXPECT_TRUE(screen->findChild<PrimaryButton*>(u"create-contact-submit"_s)->isLoading());
  for (const char* key : {"create-contact-first-name", "create-contact-last-name", "create-contact-phone",
                          "create-contact-username"})
    EXPECT_FALSE(screen->findChild<QWidget*>(QString::fromLatin1(key))->isEnabled()) << key;
  save(screen);
  EXPECT_EQ(transport_->requests().size(), 1) << "a second Save while busy sends nothing";

  clock_->advance(5s);
  settle();
  EXPECT_FALSE(screen->isBusy());
  EXPECT_EQ(*popped_, 1) << "the screen left";
  EXPECT_EQ(syncs_, 1) << "the list synchronises to show the new contact";
}

TEST_F(ContactFormsTest, ChecksFailBeforeAnyRequestOneErrorAtATime) {
  auto* screen = open<CreateContactScreen>();
  save(screen);
  EXPECT_EQ(screen->firstNameError(), u"Enter a first name"_s);
  screen->firstName()->setText(u"Anna"_s);
  EXPECT_EQ(screen->firstNameError(), std::nullopt) << "typing clears it";
  screen->phone()->setText(u"123"_s);
  screen->username()->setText(u"@anna"_s);
  save(screen);
  EXPECT_EQ(screen->phoneError(), u"Enter a valid phone number"_s);
  EXPECT_EQ(screen->usernameError(), std::nullopt);
  screen->phone()->clear();
  screen->username()->setText(u"@@Bob"_s);
  save(screen);
  EXPECT_EQ(screen->phoneError(), std::nullopt);
  EXPECT_EQ(screen->usernameError(), u"Letters, digits, dot and underscore only, 3–30 characters"_s);
  screen->username()->setText(u"@"_s);
  save(screen);
  EXPECT_EQ(screen->generalError(), u"Enter a phone number or a username"_s);
  EXPECT_TRUE(transport_->requests().isEmpty());
  EXPECT_TRUE(screen->findChild<QWidget*>(u"create-contact-error-banner"_s)->isVisible());
}

TEST_F(ContactFormsTest, RefusalsShowUnderThePhoneOrInTheBannerAndKeepTheEntry) {
  struct Case {
    int status;
    const char* code;
    const char* message;
    std::optional<QString> phoneError;
    std::optional<QString> banner;
  };
  const std::vector<Case> cases = {
      {401, "CONTACT.ALREADY_EXISTS", "x", std::nullopt,
       u"Your session has expired. Please sign in again."_s},
      {409, "CONTACT.ALREADY_EXISTS", "x", u"A contact with this phone number already exists"_s,
       std::nullopt},
      {400, "CONTACT.SELF_NOT_ALLOWED", "x", u"You can't add yourself"_s, std::nullopt},
      {400, "CONTACT.NOT_LINKABLE", "x", std::nullopt,
       u"Add a phone number or a username — without either the contact is empty: you could neither call nor "
       u"message them"_s},
      {500, "SERVER.ERROR", "Database is down", std::nullopt, u"Database is down"_s},
      {500, "SERVER.ERROR", "", std::nullopt, u"Couldn’t save the contact. Please try again later."_s},
  };
  auto* screen = open<CreateContactScreen>();
  screen->firstName()->setText(u"Anna"_s);
  screen->phone()->setText(u"9991234567"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.code);
    transport_->enqueue(FakeReply::json(c.status, refusal(c.code, c.message)));
    save(screen);
    EXPECT_EQ(screen->phoneError(), c.phoneError);
    EXPECT_EQ(screen->generalError(), c.banner);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_FALSE(withdrawn(screen));
    EXPECT_EQ(screen->phone()->text(), u"9991234567"_s) << "what was typed stays";
  }
  transport_->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s));
  save(screen);
  EXPECT_TRUE(screen->generalError().has_value()) << "a transport failure goes to the banner";
  EXPECT_EQ(screen->phoneError(), std::nullopt);
  EXPECT_EQ(*popped_, 0);
}

TEST_F(ContactFormsTest, AReplyAfterTheScreenHasGoneChangesNothing) {
  auto* screen = open<CreateContactScreen>();
  screen->firstName()->setText(u"Anna"_s);
  screen->username()->setText(u"anna"_s);
  transport_->enqueue(FakeReply::json(409, refusal("CONTACT.ALREADY_EXISTS", "x")).withResponseDelay(3s));
  save(screen);
  ASSERT_TRUE(screen->isBusy());
  delete screen;
  clock_->advance(3s);
  settle();
  EXPECT_EQ(*popped_, 0) << "nothing navigates for a screen that has gone";
  EXPECT_FALSE(container_->exists(createContactControllerProvider)) << "the controller went with its screen";
}

TEST_F(ContactFormsTest, EditOpensInThePhonesCountryAndSendsAnEmptiedPhoneAsRemoved) {
  Contact kazakh;
  kazakh.id = 7;
  kazakh.firstName = u"Ayan"_s;
  kazakh.lastName = u"Bek"_s;
  kazakh.phone = u"+77011234567"_s;
  auto* screen = open<EditContactScreen>(kazakh);
  EXPECT_EQ(screen->country().isoCode, u"KZ"_s);
  EXPECT_EQ(screen->phone()->text(), u"(701) 123-45-67"_s);

  screen->phone()->clear();
  transport_->enqueue(FakeReply::json(200, contactReply(7, "Ayan")));
  save(screen);
  EXPECT_EQ(transport_->requests().last().method, "PATCH");
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/contacts/7"_s);
  EXPECT_EQ(lastBody(), (Json{{"firstName", "Ayan"}, {"lastName", "Bek"}, {"phone", ""}}))
      << "a phone left out would stay on the server";
  EXPECT_EQ(*popped_, 1);
  EXPECT_EQ(syncs_, 0) << "the edit writes the row itself";
}

TEST_F(ContactFormsTest, EditWithoutAPhoneSendsNoneAndAnotherCountryClearsThePhone) {
  Contact plain;
  plain.id = 8;
  plain.firstName = u"Ivan"_s;
  auto* screen = open<EditContactScreen>(plain);
  EXPECT_EQ(screen->country().isoCode, u"RU"_s);
  EXPECT_EQ(screen->phone()->text(), u""_s);
  screen->phone()->setText(u"12"_s);
  save(screen);
  EXPECT_EQ(screen->phoneError(), u"Enter a valid phone number"_s);
  screen->choose(*countryByIsoCode(u"AM"_s));
  EXPECT_EQ(screen->phone()->text(), u""_s);
  EXPECT_EQ(screen->phoneError(), std::nullopt);

  transport_->enqueue(FakeReply::json(200, contactReply(8, "Ivan")));
  save(screen);
  EXPECT_EQ(lastBody(), (Json{{"firstName", "Ivan"}}));

  Contact member;
  member.userId = 55;
  member.firstName = u"Co-member"_s;
  auto* other = open<EditContactScreen>(member);
  save(other);
  EXPECT_EQ(other->generalError(), u"Couldn’t save the contact."_s) << "no server id, nothing sent";
  EXPECT_EQ(transport_->requests().size(), 1);
}

}  // namespace
}  // namespace halvoren
