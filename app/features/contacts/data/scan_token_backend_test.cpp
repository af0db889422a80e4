// ctest-label: realtime (loopback sockets and servers on real time)
// Scan tokens through the client's repository against the local test backend: a guest of the user's own
// church is connected with the consent that was shown (the made-up empty one is refused), a member of another
// church is reached by joining it with its documents, and tokens expire, cannot be one's own and must have
// been scanned before the next step.
#include "app/features/contacts/data/scan_token_repository.h"

#include "app/features/contacts/data/scan_token_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend/contacts_scan_routes.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace scan_token_backend_test {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

constexpr qint64 kGraceGuest = 142;       // a guest of Grace Church, where the demo user is a member
constexpr qint64 kRiversideMember = 148;  // a member of Riverside only, where the demo user is a guest

class ScanTokenBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    repo_ = std::make_shared<ScanTokenRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client);
  }
  template <typename T>
  ScanTokenErrorReason refusal(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (const ScanTokenException& e) {
      return e.reason();
    }
    ADD_FAILURE() << "the call succeeded";
    return ScanTokenErrorReason::unknown;
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<ScanTokenRepository> repo_;
};

TEST_F(ScanTokenBackendTest, AGuestOfTheUsersChurchIsConnectedWithTheConsentThatWasShown) {
  const ScanResolution who = runTask(repo_->resolve(backend_.contactsScan().mintFor(kGraceGuest)));
  EXPECT_EQ(who.userId, kGraceGuest);
  EXPECT_TRUE(who.guestOfCallerWorkspace);
  EXPECT_FALSE(who.sharedWorkspace);
  ASSERT_EQ(who.connectWorkspaceId, TestBackend::demoWorkspaceId);
  EXPECT_EQ(who.connectWorkspaceName, u"Grace Church"_s);

  // What the client used to send: consent to a text nobody was shown.
  const CrossChurchConsent madeUp{u"0.0.0"_s,
                                  u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s};
  EXPECT_EQ(refusal(repo_->connect(kGraceGuest, *who.connectWorkspaceId, madeUp)),
            ScanTokenErrorReason::staleVersion);

  const CrossChurchConsent shown =
      buildCrossChurchConsent(u"Я согласен(а) на обработку моих данных церковью «Grace Church»."_s);
  const ScanConnectResult connected = runTask(repo_->connect(kGraceGuest, *who.connectWorkspaceId, shown));
  EXPECT_GT(connected.chatId, 0);
  ASSERT_EQ(backend_.contactsScan().connectConsents().size(), 1);
  EXPECT_TRUE(backend_.contactsScan().connectConsents()[0].endsWith(u"/1.0.0/"_s + shown.textHash));
  EXPECT_EQ(runTask(repo_->connect(kGraceGuest, *who.connectWorkspaceId, shown)).chatId, connected.chatId)
      << "the same personal chat";
}

TEST_F(ScanTokenBackendTest, AMemberOfAnotherChurchIsReachedByJoiningItWithItsDocuments) {
  const ScanResolution who = runTask(repo_->resolve(backend_.contactsScan().mintFor(kRiversideMember)));
  ASSERT_EQ(who.connectWorkspaceId, TestBackend::demoGuestWorkspaceId);
  EXPECT_FALSE(who.guestOfCallerWorkspace);
  const ScanJoinPreview preview = runTask(repo_->joinPreview(kRiversideMember, *who.connectWorkspaceId));
  EXPECT_EQ(preview.workspaceName, u"Riverside Fellowship"_s);
  ASSERT_FALSE(preview.pendingDocuments().isEmpty());

  EXPECT_EQ(refusal(repo_->join(kRiversideMember, *who.connectWorkspaceId, std::nullopt, {})),
            ScanTokenErrorReason::setIncomplete);
  QList<ScanJoinDoc> stale = preview.pendingDocuments();
  stale[0].version = u"0.1"_s;
  EXPECT_EQ(refusal(repo_->join(kRiversideMember, *who.connectWorkspaceId, std::nullopt, stale)),
            ScanTokenErrorReason::staleVersion);
  const ScanJoinResult joined = runTask(
      repo_->join(kRiversideMember, *who.connectWorkspaceId, u"Hello!"_s, preview.pendingDocuments()));
  EXPECT_GT(joined.chatId, 0);
  const auto messages = backend_.inspect(u"messages "_s + QString::number(joined.chatId));
  ASSERT_TRUE(messages && messages->size() == 1) << "the message goes into the chat";
}

TEST_F(ScanTokenBackendTest, TokensExpireAreNeverOnesOwnAndMustBeScannedFirst) {
  const QString token = backend_.contactsScan().mintFor(kGraceGuest);
  clock_->advance(std::chrono::seconds(testing::ContactsScanRoutes::kTokenSeconds + 1));
  EXPECT_EQ(refusal(repo_->resolve(token)), ScanTokenErrorReason::tokenExpired);
  EXPECT_EQ(refusal(repo_->resolve(u"not.a.token"_s)), ScanTokenErrorReason::tokenInvalid);
  const ScanMint own = runTask(repo_->mint());
  EXPECT_EQ(own.expiresIn, testing::ContactsScanRoutes::kTokenSeconds);
  EXPECT_EQ(own.token.split(u'.').size(), 3);
  EXPECT_EQ(refusal(repo_->resolve(own.token)), ScanTokenErrorReason::self);
  EXPECT_EQ(refusal(repo_->joinPreview(kRiversideMember, TestBackend::demoGuestWorkspaceId)),
            ScanTokenErrorReason::notScanned);
}

}  // namespace scan_token_backend_test
}  // namespace halvoren
