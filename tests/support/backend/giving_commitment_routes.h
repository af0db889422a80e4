// GivingCommitmentRoutes: the commitment campaigns of a workspace on the local test backend, as each
// participant goes through their covenant document.
//
//   GET  /api/v1/commitment/my                         the caller's campaigns in their active workspace, with
//        their state and how many items they agreed to
//   GET  /api/v1/commitment/my/{id}                    one campaign with its items and the caller's answers
//   POST /api/v1/commitment/my/{id}/items/{key}/agree  the item becomes AGREED; every item agreed makes the
//        campaign CONFIRMED, else it is IN_PROGRESS
//   POST /api/v1/commitment/my/{id}/items/{key}/question {"text"}   the item becomes QUESTION (the question
//        is kept for the ministers): 400 VALIDATION.FAILED for fewer than 10 or more than 2000 characters,
//        403 QUESTIONS.NOT_ENABLED where the campaign takes no questions, 409 COMMITMENT.QUESTION_PENDING
//        while the item's earlier question waits
//   POST /api/v1/commitment/my/{id}/decline {"reason"} or null   the campaign becomes DECLINED
//   POST /api/v1/commitment/my/{id}/resume             a DECLINED campaign starts over, its answers cleared
//
// Every action answers the campaign as it now stands. Refusals: 401 without a token (the backend's own);
// 403 USER.NO_WORKSPACE without an active workspace; 403 with no code for a guest of the workspace;
// 404 COMMITMENT.NOT_FOUND for a campaign of another workspace or none; 403 COMMITMENT.NOT_PARTICIPANT for
// one the caller is not part of; 404 COMMITMENT.ITEM_NOT_FOUND for an unknown item key; 409
// COMMITMENT.CAMPAIGN_CLOSED for an action on a CLOSED campaign; 409 COMMITMENT.PARTICIPANT_STATE_INVALID
// for an answer or decline once CONFIRMED or DECLINED, and a resume of a campaign that is not DECLINED.
//
//   GivingCommitmentRoutes commitments(core);
//   commitments.load(seed);                                      // demo_commitments.json
//   if (auto reply = commitments.route(call)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendCommitmentItem {
  QString key;
  QString title;
  QString body;
  std::optional<QString> summary;
  std::optional<QString> scriptures;
};

struct BackendCommitmentParticipant {
  // NOT_STARTED, IN_PROGRESS, CONFIRMED or DECLINED.
  QString state = QStringLiteral("NOT_STARTED");
  std::optional<QString> declineReason;
  // item key → AGREED or QUESTION
  QHash<QString, QString> answers;
  // item key → the questions asked on it, in order
  QHash<QString, QStringList> questions;
};

struct BackendCommitmentCampaign {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString title;
  // OPEN or CLOSED.
  QString status = QStringLiteral("OPEN");
  qint64 versionNo = 1;
  std::optional<QString> introSummary;
  std::optional<QString> introBody;
  bool questionsEnabled = true;
  QList<BackendCommitmentItem> items;
  // user id → how far they are
  std::map<qint64, BackendCommitmentParticipant> participants;
};

class GivingCommitmentRoutes {
 public:
  static constexpr int minQuestionLength = 10;
  static constexpr int maxQuestionLength = 2000;

  explicit GivingCommitmentRoutes(BackendState& state) : state_(state) {}

  // Reads "campaigns" of the seed: each with its workspace, items and participants (their state, answers
  // and decline reason).
  void load(const foundation::Json& seed);
  std::optional<BackendReply> route(const BackendCall& call);
  // Every campaign with its participants' states, answers and questions.
  foundation::Json inspect() const;

  std::map<qint64, BackendCommitmentCampaign> campaigns;

 private:
  // The caller's campaign, or the refusal that stands in its way.
  std::optional<BackendReply> refusalFor(const BackendCall& call, qint64 campaignId) const;
  std::optional<BackendReply> workspaceRefusal(const BackendCall& call) const;
  BackendReply detail(const BackendCommitmentCampaign& campaign, qint64 userId);
  BackendReply list(const BackendCall& call);
  BackendReply agree(const BackendCall& call, qint64 campaignId, const QString& key);
  BackendReply question(const BackendCall& call, qint64 campaignId, const QString& key);
  BackendReply decline(const BackendCall& call, qint64 campaignId);
  BackendReply resume(const BackendCall& call, qint64 campaignId);

  BackendState& state_;
};

// Loads data/demo_commitments.json; false (with a line on standard error) when it cannot be read.
bool loadCommitmentsDemoSeed(GivingCommitmentRoutes& commitments);

}  // namespace halvoren::testing
