// ctest-label: realtime (loopback sockets and servers, on real time)
// A church's public page through the repository against the local test backend, without signing in: the demo
// churches by their slugs (with their courses and forms), and a slug nobody has.
#include "app/features/church/data/church_vitrine_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "halvoren_api/api/course_public_api.h"
#include "halvoren_api/api/forms_public_api.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class ChurchVitrineBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    auto client =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
    repo_ = std::make_shared<ChurchVitrineRepository>(client);
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<ChurchVitrineRepository> repo_;
};

TEST_F(ChurchVitrineBackendTest, TheDemoChurchesShowTheirPagesToAnyone) {
  const ChurchShowcase grace = runTask(repo_->fetch(u"grace-church"_s));
  EXPECT_EQ(grace.id, TestBackend::demoWorkspaceId);
  EXPECT_EQ(grace.name, u"Grace Church"_s);
  EXPECT_TRUE(grace.isChurch);
  EXPECT_TRUE(grace.address.has_value());
  EXPECT_EQ(grace.timezone, u"Europe/Moscow"_s);
  QList<std::pair<int, QString>> times;
  for (const ServiceSlot& slot : grace.serviceSlots) times.append({slot.weekday, slot.start});
  EXPECT_EQ(times, (QList<std::pair<int, QString>>{{7, u"10:00"_s}, {7, u"18:00"_s}, {3, u"19:00"_s}}));
  ASSERT_TRUE(grace.video);
  EXPECT_EQ(youtubeVideoId(grace.video->url), u"dQw4w9WgXcQ"_s);
  EXPECT_EQ(grace.video->thumbnailUrl(), u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s);
  ASSERT_TRUE(grace.visitInfo);
  EXPECT_EQ(grace.visitInfo->steps.size(), 3);
  EXPECT_EQ(grace.visitInfo->faq.size(), 2);
  EXPECT_EQ(grace.questionTopics.size(), 4);
  ASSERT_TRUE(grace.legal);
  EXPECT_EQ(grace.legal->inn, u"7701000001"_s);
  ASSERT_EQ(grace.courses.size(), 2);
  EXPECT_TRUE(grace.courses[0].isFree);
  EXPECT_EQ(grace.courses[0].meetingsCount, 10);
  ASSERT_EQ(grace.forms.size(), 3);
  EXPECT_TRUE(grace.forms[0].registration->isOpen());
  ASSERT_TRUE(grace.forms[1].eventBrief);
  EXPECT_EQ(grace.forms[1].eventBrief->posterSlug, u"winter-retreat"_s);
  EXPECT_TRUE(grace.forms[1].registration->seatsLow);
  EXPECT_EQ(grace.forms[2].registration->state, u"NOT_YET_OPEN"_s);

  const ChurchShowcase riverside = runTask(repo_->fetch(u"riverside"_s));
  EXPECT_EQ(riverside.name, u"Riverside Fellowship"_s);
  EXPECT_EQ(riverside.kindLabel, std::optional<QString>(u"Fellowship"_s));
  EXPECT_FALSE(riverside.hasDonationBlock);
  EXPECT_EQ(riverside.timezone, u"Asia/Vladivostok"_s) << "the second church keeps another zone";
  ASSERT_TRUE(riverside.video);
  EXPECT_EQ(riverside.video->thumbnailUrl(), u"https://img.example.org/riverside/welcome.jpg"_s);
  EXPECT_TRUE(riverside.courses.isEmpty());
  EXPECT_EQ(riverside.forms.size(), 1);
}

TEST_F(ChurchVitrineBackendTest, AnUnknownSlugIsAChurchThatDoesNotExist) {
  try {
    runTask(repo_->fetch(u"no-such-church"_s));
    FAIL() << "an unknown church loaded";
  } catch (const ChurchVitrineException& e) {
    EXPECT_EQ(e.reason(), ChurchVitrineErrorReason::notFound);
  }
}

TEST_F(ChurchVitrineBackendTest, TheListsOfAnUnknownChurchAreNotFoundToo) {
  auto client =
      std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                               std::make_shared<foundation::QtHttpTransport>(realClock_));
  const auto statusOf = [](auto task) -> int {
    try {
      runTask(std::move(task));
    } catch (const foundation::HttpException& e) {
      return e.response() ? e.response()->statusCode.value_or(-1) : -1;
    }
    return 200;
  };
  EXPECT_EQ(statusOf(api::CoursePublicApi(client).listPublicWorkspaceCourses(u"no-such-church"_s)), 404);
  EXPECT_EQ(statusOf(api::FormsPublicApi(client).listPublicForms(u"no-such-church"_s)), 404);
  EXPECT_EQ(statusOf(api::FormsPublicApi(client).listPublicForms(u"grace-church"_s)), 200);
}

}  // namespace
}  // namespace halvoren
