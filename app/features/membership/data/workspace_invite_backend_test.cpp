// The invite, join-document and church-join repositories against the local test backend: the preview of the
// second workspace's invite, accepting it with the documents the user still has to sign, the refusals of
// used-up, expired and revoked invites and of stale consents, and a guest join.
// ctest-label: realtime (loopback sockets and servers, on real time)
#include "app/features/membership/data/church_join_repository.h"
#include "app/features/membership/data/join_documents_repository.h"
#include "app/features/membership/data/workspace_invite_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;

const QString kRiversideInvite = u"riverside-members-2026"_s;

class WorkspaceInviteBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.seed(u"demo"_s));
    ASSERT_TRUE(backend.start());
    session = testing::signInToBackend(backend, realClock, testing::TestBackend::demoPhone());
    invites = std::make_shared<WorkspaceInviteRepository>(session.client);
    documents = std::make_shared<JoinDocumentsRepository>(session.client);
    visitor =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock));
  }
  WorkspaceInviteErrorReason acceptFailure(const QString& token, QList<ConsentChoice> consents) {
    try {
      runTask(invites->accept(token, std::move(consents)));
    } catch (const WorkspaceInviteException& e) {
      return e.reason();
    }
    ADD_FAILURE() << "accepted " << token.toStdString();
    return WorkspaceInviteErrorReason::unknown;
  }

  foundation::FakeClock backendClock;
  foundation::SystemClock realClock;
  testing::TestBackend backend{backendClock};
  testing::BackendSession session;
  std::shared_ptr<foundation::HttpClient> visitor;
  std::shared_ptr<WorkspaceInviteRepository> invites;
  std::shared_ptr<JoinDocumentsRepository> documents;
};

TEST_F(WorkspaceInviteBackendTest, TheSecondWorkspacesInviteIsAcceptedWithTheDocumentsStillToSign) {
  const WorkspaceInvitePreview anonymous =
      runTask(WorkspaceInviteRepository(visitor).preview(kRiversideInvite));
  EXPECT_EQ(anonymous.status, WorkspaceInviteStatusView::active);
  EXPECT_EQ(anonymous.workspaceName, u"Riverside Fellowship"_s);
  EXPECT_EQ(anonymous.alreadyMember, std::nullopt) << "nobody to compare with";

  const WorkspaceInvitePreview preview = runTask(invites->preview(kRiversideInvite));
  EXPECT_EQ(preview.alreadyMember, false) << "a guest invited as a member is not one yet";
  ASSERT_EQ(preview.workspaceSlug, u"riverside"_s);

  const QList<JoinDocument> docs = runTask(documents->fetchPreview(u"riverside"_s));
  ASSERT_EQ(docs.size(), 2);
  EXPECT_TRUE(docs[0].required);
  EXPECT_FALSE(docs[0].alreadySigned);
  EXPECT_EQ(acceptFailure(kRiversideInvite, {}), WorkspaceInviteErrorReason::setIncomplete);
  ConsentChoice stale = consentChoiceOf(docs[0]);
  stale.version = u"0.9"_s;
  EXPECT_EQ(acceptFailure(kRiversideInvite, {stale}), WorkspaceInviteErrorReason::consentStale);

  runTask(invites->accept(kRiversideInvite, acceptedConsentChoices(docs, {docs[0].kind})));
  EXPECT_EQ(runTask(invites->preview(kRiversideInvite)).alreadyMember, true);
  EXPECT_TRUE(runTask(documents->fetchPreview(u"riverside"_s))[0].alreadySigned);
  EXPECT_FALSE(runTask(documents->fetch(u"riverside"_s))[0].alreadySigned) << "the public list marks nothing";
  // Accepting again changes nothing and is no failure.
  runTask(invites->accept(kRiversideInvite, {}));
}

TEST_F(WorkspaceInviteBackendTest, InvitesThatCanNoLongerBeUsedAreRefusedByTheirReason) {
  struct Case {
    QString token;
    WorkspaceInviteStatusView status;
    WorkspaceInviteErrorReason refusal;
  };
  const std::vector<Case> cases = {
      {u"grace-volunteers-expired"_s, WorkspaceInviteStatusView::expired,
       WorkspaceInviteErrorReason::expired},
      {u"riverside-guests-used"_s, WorkspaceInviteStatusView::exhausted,
       WorkspaceInviteErrorReason::exhausted},
      {u"grace-youth-group-revoked"_s, WorkspaceInviteStatusView::revoked,
       WorkspaceInviteErrorReason::expired},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runTask(invites->preview(c.token)).status, c.status) << c.token.toStdString();
    EXPECT_EQ(acceptFailure(c.token, {}), c.refusal) << c.token.toStdString();
  }
  try {
    runTask(invites->preview(u"no-such-invite"_s));
    ADD_FAILURE() << "an unknown token was previewed";
  } catch (const WorkspaceInviteException& e) {
    EXPECT_EQ(e.reason(), WorkspaceInviteErrorReason::notFound);
  }
}

TEST_F(WorkspaceInviteBackendTest, AChurchIsJoinedAsAGuestAndAnUnknownOneIsNotFound) {
  ChurchJoinRepository joins(session.client);
  try {
    runTask(joins.join({}, u"no-such-church"_s));
    ADD_FAILURE() << "joined an unknown church";
  } catch (const ChurchJoinException& e) {
    EXPECT_EQ(e.reason(), ChurchJoinErrorReason::notFound);
    EXPECT_EQ(e.message(), u"Workspace not found"_s);
  }
  // The demo user signed Grace Church's current documents before: nothing more is needed.
  const api::MyWorkspaceMembershipDto membership = runTask(joins.join({}, u"grace-church"_s));
  EXPECT_EQ(membership.workspaceId, 1);
  EXPECT_EQ(membership.membershipStatus, u"MEMBER"_s) << "a member stays a member";
  try {
    runTask(documents->fetch(u"nowhere"_s));
    ADD_FAILURE() << "documents of an unknown workspace";
  } catch (const JoinDocumentsException& e) {
    EXPECT_EQ(e.reason(), JoinDocumentsErrorReason::notFound);
  }
}

}  // namespace
}  // namespace halvoren
