// ctest-label: realtime (loopback sockets and servers on real time)
// Introductions through the client's repository against the local test backend: the demo user's waiting
// requests, a person of the same church connected at once, one of another church behind the consent and
// then waiting, the refusals the screens tell apart, and answering a request.
#include "app/features/contacts/data/contact_intro_repository.h"

#include "app/features/contacts/data/contact_intro_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runTask;
using testing::TestBackend;
using Reason = ContactIntroErrorReason;

constexpr qint64 kHopeChapelMember = 184;
const QString kHash = QString(64, u'a');

class ContactIntroBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    repo_ = std::make_shared<ContactIntroRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client);
  }

  template <typename T>
  Reason failureOf(QCoro::Task<T> task, std::optional<foundation::Duration>* retryAfter = nullptr) {
    try {
      runTask(std::move(task));
    } catch (const ContactIntroException& e) {
      if (retryAfter) *retryAfter = e.retryAfter();
      return e.reason();
    }
    ADD_FAILURE() << "did not fail";
    return Reason::unknown;
  }
  QString statusOf(qint64 introId) const {
    const foundation::Json intros = backend_.inspect(u"contact-intros"_s).value_or(foundation::Json::array());
    for (const foundation::Json& intro : intros) {
      if (intro.value("introId", qint64(0)) == introId)
        return QString::fromStdString(intro.value("status", ""));
    }
    return {};
  }

  foundation::SystemClock realClock_;
  foundation::FakeClock clock_;
  TestBackend backend_{clock_};
  std::shared_ptr<ContactIntroRepository> repo_;
};

TEST_F(ContactIntroBackendTest, TheDemoUserHasRequestsWaitingNewestFirst) {
  const QList<InboundIntro> intros = runTask(repo_->listInbound());
  ASSERT_EQ(intros.size(), 2);
  EXPECT_EQ(intros[0].displayName(), u"James W."_s);
  EXPECT_EQ(intros[1].displayName(), u"Мария С."_s);
  EXPECT_EQ(intros[1].username, u"maria.sokolova"_s);
  EXPECT_TRUE(intros[1].draftMessagePreview.has_value());
}

TEST_F(ContactIntroBackendTest, AskingConnectsAtOnceOrAsksForConsentThenWaits) {
  EXPECT_EQ(runTask(repo_->initiate(TestBackend::demoSecondUserId, std::nullopt, std::nullopt, std::nullopt)),
            ContactIntroResult(ContactIntroConnected{TestBackend::demoPersonalChatId}))
      << "the two share Grace Church and their chat";
  EXPECT_EQ(runTask(repo_->initiate(kHopeChapelMember, std::nullopt, std::nullopt, std::nullopt)),
            ContactIntroResult(ContactIntroConsentRequired{u"Hope Chapel"_s}));
  EXPECT_EQ(runTask(repo_->initiate(kHopeChapelMember, u"Hello"_s, u"1.0.0"_s, kHash)),
            ContactIntroResult(ContactIntroPending{}));
  std::optional<foundation::Duration> retryAfter;
  EXPECT_EQ(failureOf(repo_->initiate(kHopeChapelMember, std::nullopt, u"1.0.0"_s, kHash), &retryAfter),
            Reason::rateLimitedPair);
  EXPECT_EQ(retryAfter, std::chrono::duration_cast<foundation::Duration>(60s));
}

TEST_F(ContactIntroBackendTest, RefusalsCarryTheirReasons) {
  EXPECT_EQ(failureOf(repo_->initiate(TestBackend::demoUserId, std::nullopt, std::nullopt, std::nullopt)),
            Reason::self);
  EXPECT_EQ(failureOf(repo_->initiate(999999, std::nullopt, std::nullopt, std::nullopt)),
            Reason::peerNotFound);
  EXPECT_EQ(failureOf(repo_->initiate(182, std::nullopt, u"0.9.0"_s, kHash)), Reason::staleVersion);
  EXPECT_EQ(failureOf(repo_->confirm(123456)), Reason::notFound);
}

TEST_F(ContactIntroBackendTest, ConfirmingOpensTheirChatWithTheMessageAndCannotBeRepeated) {
  const QList<InboundIntro> intros = runTask(repo_->listInbound());
  ASSERT_EQ(intros.size(), 2);
  const qint64 chatId = runTask(repo_->confirm(intros[1].introId));
  EXPECT_GT(chatId, 0);
  EXPECT_EQ(statusOf(intros[1].introId), u"CONFIRMED"_s);
  const foundation::Json messages = *backend_.inspect(u"messages "_s + QString::number(chatId));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].value("senderId", qint64(0)), intros[1].initiatorUserId);
  EXPECT_EQ(failureOf(repo_->confirm(intros[1].introId)), Reason::notPending);

  runTask(repo_->decline(intros[0].introId));
  EXPECT_EQ(statusOf(intros[0].introId), u"DECLINED"_s);
  EXPECT_TRUE(runTask(repo_->listInbound()).isEmpty());
}

}  // namespace
}  // namespace halvoren
