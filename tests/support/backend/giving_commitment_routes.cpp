#include "tests/support/backend/giving_commitment_routes.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

const QString kCommitmentAgreed = u"AGREED"_s;
const QString kCommitmentQuestion = u"QUESTION"_s;
const QString kCommitmentConfirmed = u"CONFIRMED"_s;
const QString kCommitmentDeclined = u"DECLINED"_s;
const QString kCommitmentInProgress = u"IN_PROGRESS"_s;

qint64 commitmentAgreedCount(const BackendCommitmentCampaign& campaign,
                             const BackendCommitmentParticipant& participant) {
  return std::count_if(campaign.items.cbegin(), campaign.items.cend(),
                       [&](const BackendCommitmentItem& item) {
                         return participant.answers.value(item.key) == kCommitmentAgreed;
                       });
}

const BackendCommitmentItem* commitmentItemOf(const BackendCommitmentCampaign& campaign, const QString& key) {
  for (const BackendCommitmentItem& item : campaign.items) {
    if (item.key == key) return &item;
  }
  return nullptr;
}

}  // namespace

void GivingCommitmentRoutes::load(const Json& seed) {
  for (const Json& c : seed.value("campaigns", Json::array())) {
    BackendCommitmentCampaign campaign;
    campaign.id = jsonInt(c, "id").value_or(0);
    campaign.workspaceId = jsonInt(c, "workspaceId").value_or(0);
    campaign.title = jsonText(c, "title").value_or(QString());
    campaign.status = jsonText(c, "status").value_or(u"OPEN"_s);
    campaign.versionNo = jsonInt(c, "versionNo").value_or(1);
    campaign.introSummary = jsonText(c, "introSummary");
    campaign.introBody = jsonText(c, "introBody");
    campaign.questionsEnabled = jsonBool(c, "questionsEnabled").value_or(true);
    for (const Json& i : c.value("items", Json::array())) {
      campaign.items.append(BackendCommitmentItem{
          jsonText(i, "key").value_or(QString()), jsonText(i, "title").value_or(QString()),
          jsonText(i, "body").value_or(QString()), jsonText(i, "summary"), jsonText(i, "scriptures")});
    }
    for (const Json& p : c.value("participants", Json::array())) {
      BackendCommitmentParticipant participant;
      participant.state = jsonText(p, "state").value_or(u"NOT_STARTED"_s);
      participant.declineReason = jsonText(p, "declineReason");
      const Json answers = p.value("answers", Json::object());
      for (auto it = answers.begin(); it != answers.end(); ++it) {
        if (it.value().is_string())
          participant.answers.insert(QString::fromStdString(it.key()), foundation::jsonString(it.value()));
      }
      campaign.participants[jsonInt(p, "userId").value_or(0)] = std::move(participant);
    }
    campaigns[campaign.id] = std::move(campaign);
  }
}

std::optional<BackendReply> GivingCommitmentRoutes::route(const BackendCall& call) {
  if (call.match("GET", "commitment/my")) return list(call);
  if (auto a = call.match("GET", "commitment/my/#")) {
    if (auto refusal = refusalFor(call, a->id(0))) return *refusal;
    return detail(campaigns.at(a->id(0)), call.userId());
  }
  if (auto a = call.match("POST", "commitment/my/#/items/*/agree"))
    return agree(call, a->id(0), QUrl::fromPercentEncoding(a->text(1).toUtf8()));
  if (auto a = call.match("POST", "commitment/my/#/items/*/question"))
    return question(call, a->id(0), QUrl::fromPercentEncoding(a->text(1).toUtf8()));
  if (auto a = call.match("POST", "commitment/my/#/decline")) return decline(call, a->id(0));
  if (auto a = call.match("POST", "commitment/my/#/resume")) return resume(call, a->id(0));
  return std::nullopt;
}

std::optional<BackendReply> GivingCommitmentRoutes::workspaceRefusal(const BackendCall& call) const {
  if (call.workspaceId() == 0) return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"No active workspace"_s);
  const BackendMembership* membership = state_.membership(call.userId(), call.workspaceId());
  if (!membership || membership->status == u"GUEST"_s || membership->status == u"EXTERNAL_GUEST"_s) {
    // A refusal that names no code: the client reads it by its status alone.
    BackendReply refusal = state_.fail(403, u"-"_s, u"Commitments are for members of the church"_s);
    Json body = foundation::parseJson(refusal.body);
    body["error"].erase("code");
    refusal.body = foundation::dumpJson(body);
    return refusal;
  }
  return std::nullopt;
}

std::optional<BackendReply> GivingCommitmentRoutes::refusalFor(const BackendCall& call,
                                                               qint64 campaignId) const {
  if (auto refusal = workspaceRefusal(call)) return refusal;
  const auto it = campaigns.find(campaignId);
  if (it == campaigns.end() || it->second.workspaceId != call.workspaceId())
    return state_.fail(404, u"COMMITMENT.NOT_FOUND"_s, u"No such campaign"_s);
  if (!it->second.participants.count(call.userId()))
    return state_.fail(403, u"COMMITMENT.NOT_PARTICIPANT"_s, u"You are not part of this campaign"_s);
  return std::nullopt;
}

BackendReply GivingCommitmentRoutes::list(const BackendCall& call) {
  if (auto refusal = workspaceRefusal(call)) return *refusal;
  Json items = Json::array();
  for (const auto& [id, campaign] : campaigns) {
    if (campaign.workspaceId != call.workspaceId()) continue;
    const auto participant = campaign.participants.find(call.userId());
    if (participant == campaign.participants.end()) continue;
    Json entry{{"campaignId", campaign.id},
               {"title", wireText(campaign.title)},
               {"campaignStatus", wireText(campaign.status)},
               {"myState", wireText(participant->second.state)},
               {"agreedCount", commitmentAgreedCount(campaign, participant->second)},
               {"totalItems", campaign.items.size()}};
    if (participant->second.declineReason)
      entry["declineReason"] = wireText(*participant->second.declineReason);
    items.push_back(std::move(entry));
  }
  return state_.ok(items);
}

BackendReply GivingCommitmentRoutes::detail(const BackendCommitmentCampaign& campaign, qint64 userId) {
  const BackendCommitmentParticipant& participant = campaign.participants.at(userId);
  Json items = Json::array();
  for (const BackendCommitmentItem& item : campaign.items) {
    Json entry{{"key", wireText(item.key)}, {"title", wireText(item.title)}, {"body", wireText(item.body)}};
    if (item.summary) entry["summary"] = wireText(*item.summary);
    if (item.scriptures) entry["scriptures"] = wireText(*item.scriptures);
    const QString answer = participant.answers.value(item.key);
    if (!answer.isEmpty()) entry["myAnswer"] = wireText(answer);
    items.push_back(std::move(entry));
  }
  return state_.ok(Json{{"campaignId", campaign.id},
                        {"title", wireText(campaign.title)},
                        {"versionNo", campaign.versionNo},
                        {"introSummary", wireText(campaign.introSummary)},
                        {"introBody", wireText(campaign.introBody)},
                        {"myState", wireText(participant.state)},
                        {"declineReason", wireText(participant.declineReason)},
                        {"items", items}});
}

BackendReply GivingCommitmentRoutes::agree(const BackendCall& call, qint64 campaignId, const QString& key) {
  if (auto refusal = refusalFor(call, campaignId)) return *refusal;
  BackendCommitmentCampaign& campaign = campaigns.at(campaignId);
  BackendCommitmentParticipant& participant = campaign.participants.at(call.userId());
  if (campaign.status == u"CLOSED"_s)
    return state_.fail(409, u"COMMITMENT.CAMPAIGN_CLOSED"_s, u"This campaign is closed"_s);
  if (participant.state == kCommitmentConfirmed || participant.state == kCommitmentDeclined)
    return state_.fail(409, u"COMMITMENT.PARTICIPANT_STATE_INVALID"_s, u"The document is already answered"_s);
  if (!commitmentItemOf(campaign, key))
    return state_.fail(404, u"COMMITMENT.ITEM_NOT_FOUND"_s, u"No such item"_s);
  participant.answers.insert(key, kCommitmentAgreed);
  participant.state = commitmentAgreedCount(campaign, participant) == campaign.items.size()
                          ? kCommitmentConfirmed
                          : kCommitmentInProgress;
  return detail(campaign, call.userId());
}

BackendReply GivingCommitmentRoutes::question(const BackendCall& call, qint64 campaignId,
                                              const QString& key) {
  if (auto refusal = refusalFor(call, campaignId)) return *refusal;
  BackendCommitmentCampaign& campaign = campaigns.at(campaignId);
  BackendCommitmentParticipant& participant = campaign.participants.at(call.userId());
  if (campaign.status == u"CLOSED"_s)
    return state_.fail(409, u"COMMITMENT.CAMPAIGN_CLOSED"_s, u"This campaign is closed"_s);
  if (participant.state == kCommitmentConfirmed || participant.state == kCommitmentDeclined)
    return state_.fail(409, u"COMMITMENT.PARTICIPANT_STATE_INVALID"_s, u"The document is already answered"_s);
  if (!commitmentItemOf(campaign, key))
    return state_.fail(404, u"COMMITMENT.ITEM_NOT_FOUND"_s, u"No such item"_s);
  if (!campaign.questionsEnabled)
    return state_.fail(403, u"QUESTIONS.NOT_ENABLED"_s, u"This campaign takes no questions"_s);
  const QString text = jsonText(call.body().value_or(Json::object()), "text").value_or(QString()).trimmed();
  if (text.size() < minQuestionLength || text.size() > maxQuestionLength)
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"A question has 10 to 2000 characters"_s);
  if (participant.answers.value(key) == kCommitmentQuestion)
    return state_.fail(409, u"COMMITMENT.QUESTION_PENDING"_s,
                       u"Your question on this item waits for an answer"_s);
  participant.answers.insert(key, kCommitmentQuestion);
  participant.questions[key].append(text);
  participant.state = kCommitmentInProgress;
  return detail(campaign, call.userId());
}

BackendReply GivingCommitmentRoutes::decline(const BackendCall& call, qint64 campaignId) {
  if (auto refusal = refusalFor(call, campaignId)) return *refusal;
  BackendCommitmentCampaign& campaign = campaigns.at(campaignId);
  BackendCommitmentParticipant& participant = campaign.participants.at(call.userId());
  if (campaign.status == u"CLOSED"_s)
    return state_.fail(409, u"COMMITMENT.CAMPAIGN_CLOSED"_s, u"This campaign is closed"_s);
  if (participant.state == kCommitmentConfirmed || participant.state == kCommitmentDeclined)
    return state_.fail(409, u"COMMITMENT.PARTICIPANT_STATE_INVALID"_s, u"The document is already answered"_s);
  // The body is the JSON literal null when no reason is given.
  const std::optional<Json> body = call.body();
  std::optional<QString> reason = body ? jsonText(*body, "reason") : std::nullopt;
  if (reason && reason->trimmed().isEmpty()) reason.reset();
  participant.state = kCommitmentDeclined;
  participant.declineReason = reason;
  return detail(campaign, call.userId());
}

BackendReply GivingCommitmentRoutes::resume(const BackendCall& call, qint64 campaignId) {
  if (auto refusal = refusalFor(call, campaignId)) return *refusal;
  BackendCommitmentCampaign& campaign = campaigns.at(campaignId);
  BackendCommitmentParticipant& participant = campaign.participants.at(call.userId());
  if (campaign.status == u"CLOSED"_s)
    return state_.fail(409, u"COMMITMENT.CAMPAIGN_CLOSED"_s, u"This campaign is closed"_s);
  if (participant.state != kCommitmentDeclined)
    return state_.fail(409, u"COMMITMENT.PARTICIPANT_STATE_INVALID"_s,
                       u"Only a declined document starts over"_s);
  participant.state = kCommitmentInProgress;
  participant.declineReason.reset();
  participant.answers.clear();
  return detail(campaign, call.userId());
}

Json GivingCommitmentRoutes::inspect() const {
  Json all = Json::array();
  for (const auto& [id, campaign] : campaigns) {
    Json people = Json::array();
    for (const auto& [userId, participant] : campaign.participants) {
      Json answers = Json::object();
      for (auto it = participant.answers.cbegin(); it != participant.answers.cend(); ++it)
        answers[it.key().toStdString()] = wireText(it.value());
      Json questions = Json::object();
      for (auto it = participant.questions.cbegin(); it != participant.questions.cend(); ++it) {
        Json texts = Json::array();
        for (const QString& text : it.value()) texts.push_back(wireText(text));
        questions[it.key().toStdString()] = texts;
      }
      people.push_back(Json{{"userId", userId},
                            {"state", wireText(participant.state)},
                            {"declineReason", wireText(participant.declineReason)},
                            {"answers", answers},
                            {"questions", questions}});
    }
    all.push_back(Json{{"id", campaign.id},
                       {"workspaceId", campaign.workspaceId},
                       {"title", wireText(campaign.title)},
                       {"status", wireText(campaign.status)},
                       {"participants", people}});
  }
  return all;
}

bool loadCommitmentsDemoSeed(GivingCommitmentRoutes& commitments) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_commitments.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_commitments.json: %s\n", e.what());
    return false;
  }
  commitments.load(data);
  return true;
}

}  // namespace halvoren::testing
