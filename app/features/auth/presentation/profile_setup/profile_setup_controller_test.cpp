// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/application/profile_setup_controller.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_workspace_invite_token.h"
#include "app/core/platform/platform_providers.h"
#include "app/features/auth/application/profile_setup_providers.h"
#include "app/features/auth/presentation/profile_setup/profile_setup_screen.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "foundation/ports/fake_image_picker.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

const ProfileSetupKey kKey{u"reg-token"_s, u"+79991234567"_s};

ProfileSetupMessages messages() {
  return {u"upload failed"_s, u"too young"_s, u"first name?"_s, u"last name?"_s,
          u"expired"_s,       u"format"_s,    u"username?"_s,   u"taken"_s};
}

class ProfileSetupControllerTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    subscription_ = container->listen(profileSetupControllerProvider(kKey), [](auto, auto) {});
    controller_ = container->read(profileSetupControllerProvider(kKey).notifier());
  }
  void TearDown() override {
    subscription_.cancel();
    controller_.reset();
    container.reset();
  }
  const ProfileSetupState& state() const { return controller_->state(); }
  void settle() { foundation::testing::settleUi(); }
  QList<foundation::TransportRequest> availabilityRequests() const {
    QList<foundation::TransportRequest> found;
    for (const auto& r : transport->requests()) {
      if (r.url.path() == u"/api/v1/public/registration/username-availability"_s) found.append(r);
    }
    return found;
  }
  static FakeReply availability(bool available, const char* reason = nullptr) {
    Json data = {{"available", available}, {"reason", reason ? Json(reason) : Json(nullptr)}};
    return testing::envelopeReply(data);
  }
  void fillForm(const QString& username = u"anna_k"_s) {
    controller_->onFirstNameChanged(u"  Anna "_s);
    controller_->onLastNameChanged(u" Karenina "_s);
    controller_->onUsernameChanged(username);
  }
  // Everything but the registration answers as an empty list (no pending invites).
  void answerOthersEmpty() {
    transport->setResponder(
        [](const foundation::TransportRequest&) { return testing::envelopeReply(Json::array()); });
  }
  ProfileSetupSubmitOutcome submit() {
    return run([&]() { return controller_->submit(messages()); });
  }
  static FakeReply registered() {
    return testing::envelopeReply({{"accessToken", testing::jwtWithPayload({{"sub", 5}}).toStdString()},
                                   {"refreshToken", "r"},
                                   {"accessExpiresIn", 900},
                                   {"refreshExpiresIn", 3600},
                                   {"username", "anna_k"}});
  }

  foundation::Subscription subscription_;
  std::shared_ptr<ProfileSetupController> controller_;
};

TEST_F(ProfileSetupControllerTest, LocalUsernameRules) {
  const std::vector<std::pair<QString, std::optional<UsernameStatus>>> cases = {
      {u"ab_cd"_s, std::nullopt},
      {u"abcd"_s, UsernameStatus::tooShort},
      {u"1abcd"_s, UsernameStatus::badStart},
      {u"_abcd"_s, UsernameStatus::badStart},
      {u"ab-cd"_s, UsernameStatus::badChars},
      {QString(30, u'a'), std::nullopt},
      {QString(31, u'a'), UsernameStatus::badChars},
  };
  for (const auto& [value, status] : cases)
    EXPECT_EQ(classifyLocalUsername(value), status) << value.toStdString();
}

TEST_F(ProfileSetupControllerTest, TypingChecksTheUsernameOnce400MsAfterTheLastKeystroke) {
  transport->enqueue(availability(true));
  for (const QString& typed : {u"A"_s, u"An"_s, u"Ann"_s, u"Anna"_s}) {
    controller_->onUsernameChanged(typed);
    EXPECT_EQ(state().usernameStatus, UsernameStatus::tooShort);
    clock.advance(100ms);
  }
  controller_->onUsernameChanged(u"Anna_"_s);
  EXPECT_EQ(state().username, u"anna_"_s);
  EXPECT_EQ(state().usernameStatus, UsernameStatus::checking);
  clock.advance(399ms);
  settle();
  EXPECT_TRUE(availabilityRequests().isEmpty());
  clock.advance(1ms);
  settle();
  ASSERT_EQ(availabilityRequests().size(), 1);
  const QUrlQuery query(availabilityRequests().first().url);
  EXPECT_EQ(query.queryItemValue(u"username"_s), u"anna_"_s);
  EXPECT_EQ(query.queryItemValue(u"registrationToken"_s), u"reg-token"_s);
  EXPECT_FALSE(availabilityRequests().first().headers.contains(u"Authorization"_s));
  EXPECT_EQ(state().usernameStatus, UsernameStatus::available);

  controller_->onUsernameChanged(u"anna_kk"_s);
  controller_->onUsernameChanged(QString());
  EXPECT_EQ(state().usernameStatus, UsernameStatus::idle);
  clock.advance(1s);
  settle();
  EXPECT_EQ(availabilityRequests().size(), 1) << "clearing the field cancels the pending check";
}

TEST_F(ProfileSetupControllerTest, AStaleReplyIsDropped) {
  transport->enqueue(availability(true).withResponseDelay(2s));
  transport->enqueue(availability(false, "TAKEN"));
  controller_->onUsernameChanged(u"abcde"_s);
  clock.advance(400ms);
  controller_->onUsernameChanged(u"abcdef"_s);
  clock.advance(400ms);
  settle();
  EXPECT_EQ(state().usernameStatus, UsernameStatus::taken);
  clock.advance(3s);
  settle();
  EXPECT_EQ(availabilityRequests().size(), 2);
  EXPECT_EQ(state().usernameStatus, UsernameStatus::taken) << "the older check's 'available' must not win";
}

TEST_F(ProfileSetupControllerTest, ServerAnswersAndRefusalsOfTheCheck) {
  struct Case {
    FakeReply reply;
    UsernameStatus status;
    std::optional<NetworkErrorReason> banner;
  };
  const std::vector<Case> cases = {
      {availability(false, "RESERVED"), UsernameStatus::invalidFormat, std::nullopt},
      {errorReply(429, "RATE_LIMIT.EXCEEDED"), UsernameStatus::idle, NetworkErrorReason::rateLimit},
      {availability(false, "TAKEN"), UsernameStatus::taken, NetworkErrorReason::rateLimit},
      {availability(true), UsernameStatus::available, std::nullopt},
      {errorReply(401, "AUTH.TOKEN_EXPIRED"), UsernameStatus::idle, NetworkErrorReason::tokenExpired},
      {FakeReply::fail(HttpErrorKind::connectionError), UsernameStatus::idle,
       NetworkErrorReason::tokenExpired},
  };
  int n = 0;
  for (const auto& c : cases) {
    transport->enqueue(c.reply);
    controller_->onUsernameChanged(u"abcde"_s + QString::number(n++));
    clock.advance(400ms);
    settle();
    EXPECT_EQ(state().usernameStatus, c.status) << n;
    EXPECT_EQ(state().networkError, c.banner) << n;
  }
}

TEST_F(ProfileSetupControllerTest, LocalChecksOfTheSubmission) {
  controller_->onFirstNameChanged(u"  "_s);
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::invalidInput);
  EXPECT_EQ(state().inlineError, u"first name?"_s);
  controller_->onFirstNameChanged(u"Anna"_s);
  EXPECT_FALSE(state().inlineError) << "editing the first name clears the error";
  controller_->onLastNameChanged(u"   "_s);
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::invalidInput);
  EXPECT_EQ(state().inlineError, u"last name?"_s);
  controller_->onLastNameChanged(u"K"_s);
  EXPECT_EQ(state().inlineError, u"last name?"_s) << "editing the last name keeps the error";
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::invalidInput);
  EXPECT_EQ(state().inlineError, u"username?"_s);
  controller_->onUsernameChanged(u"abcd"_s);
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::invalidInput);
  EXPECT_EQ(state().inlineError, u"format"_s);
  EXPECT_EQ(state().usernameStatus, UsernameStatus::invalidFormat);
  controller_->onUsernameChanged(u"abcde"_s);
  controller_->onBirthDatePicked(clock.now().toLocal().date().addYears(-12).addDays(1));
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::invalidInput);
  EXPECT_EQ(state().inlineError, u"too young"_s);
  EXPECT_TRUE(transport->requests().isEmpty() ||
              availabilityRequests().size() == transport->requests().size());
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(ProfileSetupControllerTest, TheMinimumAgeRollsThe29thOfFebruaryOver) {
  EXPECT_EQ(latestBirthDate(QDate(2030, 6, 15), 12), QDate(2018, 6, 15));
  EXPECT_EQ(latestBirthDate(QDate(2112, 2, 29), 12), QDate(2100, 3, 1)) << "2100 has no 29 February";
  EXPECT_EQ(latestBirthDate(QDate(2024, 2, 29), 12), QDate(2012, 2, 29));
  EXPECT_EQ(latestBirthDate(QDate(2024, 2, 29), 1), QDate(2023, 3, 1));
  EXPECT_TRUE(isAtLeastMinRegistrationAge(QDate(2018, 6, 15), QDate(2030, 6, 15)));
  EXPECT_FALSE(isAtLeastMinRegistrationAge(QDate(2018, 6, 16), QDate(2030, 6, 15)));
  EXPECT_TRUE(isAtLeastMinRegistrationAge(QDate(2100, 3, 1), QDate(2112, 2, 29)));
  EXPECT_FALSE(isAtLeastMinRegistrationAge(QDate(2100, 3, 2), QDate(2112, 2, 29)));
}

TEST_F(ProfileSetupControllerTest, ASuccessfulRegistrationSendsTheProfileSavesTheTokensAndSetsNoWorkspace) {
  fillForm();
  controller_->onBirthDatePicked(QDate(2001, 3, 5));
  answerOthersEmpty();
  transport->enqueue(availability(true));
  clock.advance(400ms);
  settle();
  transport->enqueue(registered());
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::success);

  int index = -1;
  for (int i = 0; i < transport->requests().size(); ++i) {
    if (transport->requests().at(i).url.path() == u"/api/v1/auth/register"_s) index = i;
  }
  ASSERT_GE(index, 0);
  const Json body = requestBody(index);
  EXPECT_EQ(body["registrationToken"], "reg-token");
  EXPECT_EQ(body["firstName"], "Anna");
  EXPECT_EQ(body["lastName"], "Karenina");
  EXPECT_EQ(body["username"], "anna_k");
  EXPECT_EQ(body["birthDate"], "2001-03-05T00:00:00.000Z");
  EXPECT_EQ(body["privacyPolicyAccepted"], true);
  EXPECT_EQ(body["privacyPolicyVersion"], "1.0.0");
  EXPECT_EQ(body["eulaVersion"], "1.1.0");
  EXPECT_EQ(body["dpaVersion"], "1.0.0");
  EXPECT_EQ(body["deviceInfo"]["deviceId"], "install-1");
  EXPECT_FALSE(transport->requests().at(index).headers.contains(u"Authorization"_s));

  auto tokens = storedTokens();
  ASSERT_TRUE(tokens);
  EXPECT_EQ(tokens->refreshExpiresAt, clock.now() + 3600s);
  EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace);
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(ProfileSetupControllerTest, RefusedRegistrations) {
  struct Case {
    const char* name;
    FakeReply reply;
    ProfileSetupSubmitOutcome outcome;
    std::optional<QString> inlineError;
    std::optional<NetworkErrorReason> banner;
  };
  const std::vector<Case> cases = {
      {"grace", errorReply(409, "AUTH.PHONE_IN_GRACE_PERIOD", "deleted"),
       ProfileSetupSubmitOutcome::phoneInGracePeriod, std::nullopt, std::nullopt},
      {"other 409", errorReply(409, "AUTH.SOMETHING", "Conflict here"), ProfileSetupSubmitOutcome::failure,
       u"Conflict here"_s, std::nullopt},
      {"409 without message", errorReply(409, "AUTH.SOMETHING"), ProfileSetupSubmitOutcome::failure,
       std::nullopt, NetworkErrorReason::transport},
      {"expired", errorReply(401, "AUTH.INVALID_TOKEN"), ProfileSetupSubmitOutcome::tokenExpired,
       u"expired"_s, std::nullopt},
      {"taken", errorReply(400, "AUTH.USERNAME_TAKEN"), ProfileSetupSubmitOutcome::usernameRejected,
       u"taken"_s, std::nullopt},
      {"too young", errorReply(400, "USER.BIRTH_DATE_TOO_YOUNG"), ProfileSetupSubmitOutcome::invalidInput,
       u"too young"_s, std::nullopt},
      {"offline", FakeReply::fail(HttpErrorKind::connectionTimeout), ProfileSetupSubmitOutcome::failure,
       std::nullopt, NetworkErrorReason::transport},
      {"empty body", FakeReply::bytes(200, {}), ProfileSetupSubmitOutcome::failure, std::nullopt,
       NetworkErrorReason::transport},
  };
  for (const auto& c : cases) {
    fillForm();
    clock.advance(1s);  // lets the debounced check fail quietly
    settle();
    transport->enqueue(c.reply);
    EXPECT_EQ(submit(), c.outcome) << c.name;
    EXPECT_EQ(state().inlineError, c.inlineError) << c.name;
    EXPECT_EQ(state().networkError, c.banner) << c.name;
    EXPECT_FALSE(state().isSubmitting) << c.name;
    EXPECT_FALSE(storedTokens()) << c.name;
    EXPECT_EQ(session().kind(), AuthState::Kind::Unauthenticated) << c.name;
  }
  EXPECT_EQ(state().usernameStatus, UsernameStatus::idle);
}

TEST_F(ProfileSetupControllerTest, APickedPhotoWithoutAnUploadPipelineFailsAfterTheAccountIsCreated) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString path = dir.path() + u"/me.png"_s;
  ASSERT_TRUE(image.save(path));
  auto picker = std::make_shared<foundation::FakeImagePicker>();
  picker->path = path;
  container.reset();
  container = makeContainer(
      {deviceIdentityServiceProvider.overrideWith(
           [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
       imagePickerProvider.overrideWithValue(picker)});
  subscription_ = container->listen(profileSetupControllerProvider(kKey), [](auto, auto) {});
  controller_ = container->read(profileSetupControllerProvider(kKey).notifier());

  run([&]() { return controller_->pickAvatar(); });
  EXPECT_EQ(state().avatarStatus, AvatarStatus::done);
  EXPECT_EQ(state().pickedAvatarContentType, u"image/jpeg"_s);
  ASSERT_TRUE(state().pickedAvatarPreview);

  fillForm();
  answerOthersEmpty();
  transport->enqueue(registered());
  EXPECT_EQ(submit(), ProfileSetupSubmitOutcome::success);
  EXPECT_EQ(state().avatarStatus, AvatarStatus::failed);
  EXPECT_EQ(state().inlineError, u"upload failed"_s);
  EXPECT_FALSE(state().isSubmitting);
  EXPECT_TRUE(storedTokens());

  controller_->clearAvatar();
  EXPECT_EQ(state().avatarStatus, AvatarStatus::none);
  EXPECT_FALSE(state().pickedAvatarBytes);
}

TEST_F(ProfileSetupControllerTest, WhereEachOutcomeLeads) {
  using Outcome = ProfileSetupSubmitOutcome;
  const RegistrationOutcomeExtraFactory noOutcomeScreen;
  const std::vector<std::pair<Outcome, std::optional<QString>>> cases = {
      {Outcome::success, u"/onboarding/path?registered=1"_s},
      {Outcome::successPendingInvite, u"/onboarding/invitations"_s},
      {Outcome::successJoinedChurch, u"/home"_s},
      {Outcome::successJoinPending, u"/onboarding/path?registered=1"_s},
      {Outcome::successJoinFailed, u"/onboarding/path?registered=1"_s},
      {Outcome::phoneInGracePeriod, u"/auth/restore"_s},
      {Outcome::tokenExpired, u"/auth/phone"_s},
      {Outcome::invalidInput, std::nullopt},
      {Outcome::usernameRejected, std::nullopt},
      {Outcome::failure, std::nullopt},
  };
  for (const auto& [outcome, location] : cases) {
    const auto destination = profileSetupDestination(outcome, *controller_, noOutcomeScreen);
    EXPECT_EQ(destination ? std::optional<QString>(destination->location) : std::nullopt, location)
        << static_cast<int>(outcome);
  }
  const auto restore = profileSetupDestination(Outcome::phoneInGracePeriod, *controller_, noOutcomeScreen);
  EXPECT_EQ(std::any_cast<QString>(restore->extra), u"+79991234567"_s)
      << "the restore screen takes the phone";
}

class ScriptedJoiner : public RegistrationChurchJoiner {
 public:
  QCoro::Task<qint64> join(QList<api::JoinWorkspaceConsentItem> consents, QString slug) override {
    calls.append(slug + u":"_s + QString::number(consents.size()));
    if (failWith) throw RegistrationChurchJoinError(*failWith);
    co_return 7;
  }
  QStringList calls;
  std::optional<QString> failWith;
};

TEST_F(ProfileSetupControllerTest, APendingChurchJoinIsCompletedRightAfterRegistration) {
  for (const bool fails : {false, true}) {
    auto joiner = std::make_shared<ScriptedJoiner>();
    if (fails) joiner->failWith = u"notPublic"_s;
    subscription_.cancel();
    controller_.reset();
    container.reset();
    container = makeContainer(
        {deviceIdentityServiceProvider.overrideWith(
             [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
         registrationChurchJoinerProvider.overrideWithValue(
             std::shared_ptr<RegistrationChurchJoiner>(joiner))});
    subscription_ = container->listen(profileSetupControllerProvider(kKey), [](auto, auto) {});
    controller_ = container->read(profileSetupControllerProvider(kKey).notifier());
    api::JoinWorkspaceConsentItem consent;
    consent.kind = u"covenant"_s;
    consent.consentVersion = u"1"_s;
    consent.consentHash = u"h"_s;
    container->read(pendingChurchJoinProvider.notifier())
        ->setState(PendingChurchJoinRequest{QList<api::JoinWorkspaceConsentItem>{consent}, u"Grace Church"_s,
                                            u"grace"_s});

    fillForm();
    answerOthersEmpty();
    transport->enqueue(registered());
    const auto outcome = submit();
    EXPECT_EQ(joiner->calls, QStringList{u"grace:1"_s});
    ASSERT_TRUE(controller_->joinTarget());
    EXPECT_EQ(controller_->joinTarget()->slug, u"grace"_s);
    if (fails) {
      EXPECT_EQ(outcome, ProfileSetupSubmitOutcome::successJoinFailed);
      EXPECT_EQ(controller_->joinFailureReason(), u"notPublic"_s);
      EXPECT_TRUE(container->read(pendingChurchJoinProvider)) << "a failed join stays pending";
      EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace);
    } else {
      EXPECT_EQ(outcome, ProfileSetupSubmitOutcome::successJoinedChurch);
      EXPECT_FALSE(container->read(pendingChurchJoinProvider));
      EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
      EXPECT_EQ(session().workspaceId(), u"7"_s);
    }
  }
}

}  // namespace
}  // namespace halvoren
