#include "app/features/settings/application/edit_profile_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/uploads/s3_uploader_testing.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository_testing.h"
#include "app/features/home/application/current_user_profile.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/ports/fake_image_picker.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace edit_profile_controller_test {
namespace {

using foundation::FakeReply;
using foundation::Json;
using Outcome = EditProfileSubmitOutcome;

const EditProfileMessages kMessages{u"photo failed"_s, u"too young"_s, u"fallback"_s, u"too large"_s};

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

FakeReply refusal(int status, const char* code, const char* message = nullptr) {
  Json error = {{"code", code}};
  if (message) error["message"] = message;
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

QByteArray pngBytes() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A server error, as a finalization that failed.
std::exception_ptr serverError() {
  foundation::HttpResponse response;
  response.statusCode = 500;
  return std::make_exception_ptr(
      foundation::HttpException(foundation::HttpErrorKind::badResponse, nullptr, response));
}

// Reports half of each upload, then ends it.
std::shared_ptr<testing::FakeS3Uploader> halfwayStorage() {
  auto storage = std::make_shared<testing::FakeS3Uploader>();
  storage->reports = {0.5};
  return storage;
}

class EditProfileControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2030, 6, 15, 9));
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      if (r.method == "PATCH" && r.url.path() == u"/api/v1/user/profile"_s) {
        patches_.append(foundation::parseJson(r.body.value_or(QByteArray())));
        if (!patchReplies_.empty()) {
          FakeReply reply = std::move(patchReplies_.front());
          patchReplies_.pop_front();
          return reply;
        }
        return FakeReply::json(200, envelope({{"username", "anna"}, {"phone", "+1"}, {"firstName", "Anna"}}));
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    uploads_ = std::make_shared<UploadController>(repo_, halfwayStorage(), clock_);
    picker_->path = dir_.filePath(u"picked.png"_s);
    writeFile(u"picked.png"_s, pngBytes());
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        uploadControllerProvider.overrideWithValue(uploads_),
        imagePickerProvider.overrideWithValue(std::shared_ptr<foundation::ImagePicker>(picker_)),
        imageCropperProvider.overrideWithValue(std::shared_ptr<foundation::ImageCropper>(
            std::make_shared<foundation::PassthroughImageCropper>())),
        currentUserProfileProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<api::UserProfileResponse> {
              ++profileFetches_;
              co_return api::UserProfileResponse(profile_);
            }),
    });
  }
  void TearDown() override {
    controllerSub_.cancel();
    controller_.reset();
    container_.reset();
  }

  // Loads the profile, then builds the editor over it.
  void open() {
    foundation::testing::runTask(*clock_, currentUserProfileProvider.futureIn(*container_));
    controllerSub_ = container_->listen(editProfileControllerProvider, [](auto, auto) {});
    controller_ = container_->read(editProfileControllerProvider.notifier());
    profileFetches_ = 0;
  }
  const EditProfileState& state() const { return controller_->state(); }
  Outcome submit() { return foundation::testing::runTask(*clock_, controller_->submit(kMessages)); }
  void pick() { foundation::testing::runTask(*clock_, controller_->pickAvatar()); }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  std::shared_ptr<foundation::FakeClock> clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<testing::FakeUploadRepository> repo_ = std::make_shared<testing::FakeUploadRepository>();
  std::shared_ptr<UploadController> uploads_;
  std::shared_ptr<foundation::FakeImagePicker> picker_ = std::make_shared<foundation::FakeImagePicker>();
  QTemporaryDir dir_;
  api::UserProfileResponse profile_{.username = u"anna"_s,
                                    .phone = u"+15550100"_s,
                                    .firstName = u"Anna"_s,
                                    .lastName = u"Karenina"_s,
                                    .bio = u"Hello"_s,
                                    .birthDate = foundation::DateTime::utc(1990, 5, 17)};
  std::deque<FakeReply> patchReplies_;
  QList<Json> patches_;
  int profileFetches_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription controllerSub_;
  std::shared_ptr<EditProfileController> controller_;
};

TEST_F(EditProfileControllerTest, TheStateStartsFromTheLoadedProfile) {
  open();
  EXPECT_EQ(state().firstName, u"Anna"_s);
  EXPECT_EQ(state().initialLastName, u"Karenina"_s);
  EXPECT_EQ(state().bio, u"Hello"_s);
  EXPECT_EQ(state().birthDate, QDate(1990, 5, 17));
  EXPECT_FALSE(state().isDirty());
  EXPECT_FALSE(state().canSave());
}

TEST_F(EditProfileControllerTest, OnlyTheChangedFieldsAreSentTrimmed) {
  struct Case {
    const char* name;
    std::function<void(EditProfileController&)> edit;
    std::optional<Json> body;  // none: no PATCH and noChange
  };
  const Case cases[] = {
      {"first name with blanks around it", [](auto& c) { c.onFirstNameChanged(u"  Anna "_s); }, std::nullopt},
      {"emptied last name", [](auto& c) { c.onLastNameChanged(u"  "_s); }, Json{{"lastName", ""}}},
      {"new bio and first name",
       [](auto& c) {
         c.onBioChanged(u" Choir lead "_s);
         c.onFirstNameChanged(u"Anya"_s);
       },
       Json{{"firstName", "Anya"}, {"bio", "Choir lead"}}},
      {"emptied bio", [](auto& c) { c.onBioChanged(QString()); }, Json{{"bio", ""}}},
      {"new birth date", [](auto& c) { c.onBirthDatePicked(QDate(1991, 12, 3)); },
       Json{{"birthDate", "1991-12-03T00:00:00.000Z"}}},
      {"same birth date", [](auto& c) { c.onBirthDatePicked(QDate(1990, 5, 17)); }, std::nullopt},
  };
  for (const Case& c : cases) {
    container_->invalidate(editProfileControllerProvider);
    patches_.clear();
    open();
    c.edit(*controller_);
    const Outcome outcome = submit();
    if (!c.body) {
      EXPECT_EQ(outcome, Outcome::noChange) << c.name;
      EXPECT_TRUE(patches_.isEmpty()) << c.name;
      EXPECT_EQ(profileFetches_, 0) << c.name;
      continue;
    }
    EXPECT_EQ(outcome, Outcome::success) << c.name;
    ASSERT_EQ(patches_.size(), 1) << c.name;
    EXPECT_EQ(patches_[0], *c.body) << c.name << ": " << patches_[0].dump();
    EXPECT_EQ(profileFetches_, 1) << c.name << ": the own profile is read again after a save";
    EXPECT_FALSE(state().isSubmitting) << c.name;
  }
}

TEST_F(EditProfileControllerTest, TheBirthDateGoesAsMidnightUtcOfItsDay) {
  profile_.birthDate.reset();
  open();
  controller_->onBirthDatePicked(QDate(1990, 5, 17));
  ASSERT_EQ(submit(), Outcome::success);
  ASSERT_EQ(patches_.size(), 1);
  EXPECT_EQ(patches_[0], (Json{{"birthDate", "1990-05-17T00:00:00.000Z"}}));
}

TEST_F(EditProfileControllerTest, ARemovedBirthDateIsAChangeThatSendsNoBirthDate) {
  open();
  // The screens have no way to clear the date; the diff still must not send one.
  auto next = state();
  next.birthDate.reset();
  EXPECT_TRUE(next.isDirty());
  const auto request = buildProfileDiffRequest(next);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->toJson(), Json::object());
}

TEST_F(EditProfileControllerTest, AChangedBirthDateMustBeTwelveYearsAgoOrEarlier) {
  // Today is 15 June 2030 on the fake clock.
  const std::pair<QDate, Outcome> cases[] = {
      {QDate(2018, 6, 15), Outcome::success},
      {QDate(2018, 6, 16), Outcome::invalidInput},
      {QDate(2025, 1, 1), Outcome::invalidInput},
  };
  for (const auto& [date, expected] : cases) {
    container_->invalidate(editProfileControllerProvider);
    patches_.clear();
    open();
    controller_->onBirthDatePicked(date);
    EXPECT_EQ(submit(), expected) << date.toString(Qt::ISODate).toStdString();
    if (expected == Outcome::invalidInput) {
      EXPECT_EQ(state().inlineError, u"too young"_s);
      EXPECT_TRUE(patches_.isEmpty()) << "refused on the client";
      EXPECT_FALSE(state().isSubmitting);
    } else {
      EXPECT_EQ(patches_.size(), 1);
    }
  }
}

TEST_F(EditProfileControllerTest, AnUnchangedBirthDateIsNeitherSentNorTestedForAge) {
  profile_.birthDate = foundation::DateTime::utc(2025, 1, 1);  // too young by today's rule
  open();
  controller_->onFirstNameChanged(u"Anya"_s);
  EXPECT_EQ(submit(), Outcome::success);
  ASSERT_EQ(patches_.size(), 1);
  EXPECT_EQ(patches_[0], (Json{{"firstName", "Anya"}}));
}

TEST_F(EditProfileControllerTest, ABlankFirstNameCannotSaveAndSendsNothing) {
  open();
  controller_->onFirstNameChanged(u"   "_s);
  controller_->onBioChanged(u"new"_s);
  EXPECT_TRUE(state().isDirty());
  EXPECT_FALSE(state().canSave());
  EXPECT_EQ(submit(), Outcome::invalidInput);
  EXPECT_TRUE(patches_.isEmpty());
  EXPECT_EQ(state().inlineError, std::nullopt);
}

TEST_F(EditProfileControllerTest, ServerRefusalsOfThePatchMapToTextsAndOutcomes) {
  struct Case {
    FakeReply reply;
    Outcome outcome;
    QString text;
  };
  Case cases[] = {
      {refusal(400, "AUTH.BIRTH_DATE_TOO_YOUNG"), Outcome::invalidInput, u"too young"_s},
      {refusal(400, "USER.BIRTH_DATE_TOO_YOUNG", "server words"), Outcome::invalidInput, u"too young"_s},
      {refusal(409, "USER.BIRTH_DATE_TOO_YOUNG"), Outcome::failure, u"fallback"_s},
      {refusal(422, "USER.NAME_INVALID", "Name is not allowed"), Outcome::failure, u"Name is not allowed"_s},
      {refusal(500, "SYSTEM.ERROR"), Outcome::failure, u"fallback"_s},
      {FakeReply::fail(foundation::HttpErrorKind::connectionError), Outcome::failure, u"fallback"_s},
  };
  for (Case& c : cases) {
    container_->invalidate(editProfileControllerProvider);
    open();
    writeFile(u"picked.png"_s, pngBytes());
    pick();
    controller_->onFirstNameChanged(u"Anya"_s);
    patchReplies_.push_back(std::move(c.reply));
    EXPECT_EQ(submit(), c.outcome) << c.text.toStdString();
    EXPECT_EQ(state().inlineError, c.text);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_TRUE(repo_->inits.isEmpty()) << "a refused patch uploads no photo";
    EXPECT_EQ(state().avatarStatus, EditAvatarStatus::picked);
  }
}

TEST_F(EditProfileControllerTest, APhotoOnlyChangeSendsNoPatchAndNamesTheFilesRealType) {
  open();
  pick();
  ASSERT_EQ(state().avatarStatus, EditAvatarStatus::picked);
  EXPECT_EQ(state().pickedAvatarContentType, u"image/png"_s);
  EXPECT_TRUE(state().canSave());
  QList<double> progress;
  foundation::Subscription s =
      container_->listen(editProfileControllerProvider, [&](const auto&, const EditProfileState& next) {
        if (progress.isEmpty() || progress.last() != next.avatarProgress)
          progress.append(next.avatarProgress);
      });
  EXPECT_EQ(submit(), Outcome::success);
  EXPECT_TRUE(patches_.isEmpty());
  ASSERT_EQ(repo_->inits.size(), 1);
  EXPECT_EQ(repo_->inits[0].first.contentType, u"image/png"_s);
  EXPECT_EQ(repo_->inits[0].first.kind, api::MediaUploadKind::AVATAR);
  EXPECT_EQ(repo_->finalized.size(), 1);
  EXPECT_EQ(profileFetches_, 1);
  EXPECT_EQ(state().avatarStatus, EditAvatarStatus::idle);
  EXPECT_FALSE(state().pickedAvatarBytes);
  EXPECT_TRUE(state().pickedAvatarPreview) << "the new photo keeps showing";
  EXPECT_TRUE(progress.contains(0.5)) << "the transfer's progress reaches the state";
  EXPECT_EQ(progress.last(), 1.0);
}

TEST_F(EditProfileControllerTest, AFailedPhotoKeepsThePickAndTheNextSubmitRepeatsPatchAndUpload) {
  open();
  pick();
  controller_->onLastNameChanged(u"Petrova"_s);
  repo_->finalizeRefusal = serverError();
  EXPECT_EQ(submit(), Outcome::failure);
  EXPECT_EQ(state().avatarStatus, EditAvatarStatus::failed);
  EXPECT_EQ(state().inlineError, u"photo failed"_s);
  EXPECT_FALSE(state().isSubmitting);
  EXPECT_TRUE(state().pickedAvatarBytes);
  EXPECT_TRUE(state().canSave());
  EXPECT_EQ(profileFetches_, 1) << "the patch went through, so the profile is read again";

  repo_->finalizeRefusal = nullptr;
  EXPECT_EQ(submit(), Outcome::success);
  EXPECT_EQ(patches_.size(), 2);
  EXPECT_EQ(patches_[1], (Json{{"lastName", "Petrova"}}));
  EXPECT_EQ(repo_->inits.size(), 2);
}

TEST_F(EditProfileControllerTest, PickedFilesThatCannotBeAnAvatarAreRefusedBeforeAnythingIsSent) {
  struct Case {
    QString file;
    QByteArray bytes;
    EditAvatarRefusal refusal;
  };
  QByteArray huge = pngBytes();
  huge.append(QByteArray(kAvatarMaxBytes, '\0'));
  const Case cases[] = {
      {u"huge.png"_s, huge, EditAvatarRefusal::tooLarge},
      {u"notes.txt"_s, QByteArray("just text"), EditAvatarRefusal::notAPicture},
      {u"broken.png"_s, QByteArray("\x89PNG\r\n\x1a\n", 8), EditAvatarRefusal::notAPicture},
  };
  for (const Case& c : cases) {
    container_->invalidate(editProfileControllerProvider);
    open();
    writeFile(c.file, c.bytes);
    picker_->path = dir_.filePath(c.file);
    pick();
    EXPECT_EQ(state().avatarRefusal, c.refusal) << c.file.toStdString();
    EXPECT_EQ(state().avatarStatus, EditAvatarStatus::failed);
    EXPECT_FALSE(state().pickedAvatarBytes);
    EXPECT_FALSE(state().isDirty());
  }
  // A good pick afterwards clears the refusal.
  picker_->path = dir_.filePath(u"picked.png"_s);
  pick();
  EXPECT_EQ(state().avatarRefusal, EditAvatarRefusal::none);
  EXPECT_EQ(state().avatarStatus, EditAvatarStatus::picked);
}

TEST_F(EditProfileControllerTest, ACancelledPickChangesNothingAndRemoveForgetsThePick) {
  open();
  picker_->cancel = true;
  pick();
  EXPECT_EQ(state(), EditProfileState::fromProfile(profile_));
  picker_->cancel = false;
  pick();
  ASSERT_TRUE(state().pickedAvatarBytes);
  controller_->clearPickedAvatar();
  EXPECT_EQ(state(), EditProfileState::fromProfile(profile_));
}

TEST_F(EditProfileControllerTest, ASecondSubmitWhileOneRunsIsRefused) {
  open();
  controller_->onFirstNameChanged(u"Anya"_s);
  patchReplies_.push_back(
      FakeReply::json(200, envelope({{"username", "anna"}, {"phone", "+1"}, {"firstName", "Anya"}}))
          .withResponseDelay(2s));
  std::optional<Outcome> first;
  auto firstRun = [&]() -> QCoro::Task<> { first = co_await controller_->submit(kMessages); };
  auto task = firstRun();
  ASSERT_TRUE(foundation::testing::driveUntil(*clock_, [&] { return state().isSubmitting; }));
  EXPECT_FALSE(state().canSave());
  EXPECT_EQ(foundation::testing::runTask(*clock_, controller_->submit(kMessages)), Outcome::failure);
  ASSERT_TRUE(foundation::testing::driveUntil(*clock_, [&] { return first.has_value(); }));
  EXPECT_EQ(*first, Outcome::success);
  EXPECT_EQ(patches_.size(), 1);
}

}  // namespace
}  // namespace edit_profile_controller_test
}  // namespace halvoren
