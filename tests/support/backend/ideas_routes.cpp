#include "tests/support/backend/ideas_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;
using foundation::Json;

namespace {

bool isVotingOpen(const BackendBoardItem& card) {
  return card.status == u"OPEN"_s || card.status == u"PLANNED"_s;
}

// The stages a folder shows; none for an unknown folder.
std::optional<QStringList> folderStagesOf(const std::optional<QString>& folder) {
  if (!folder) return QStringList{u"OPEN"_s, u"PLANNED"_s, u"DONE"_s, u"RELEASED"_s};
  if (*folder == u"OPEN"_s) return QStringList{u"OPEN"_s};
  if (*folder == u"IN_PROGRESS"_s) return QStringList{u"PLANNED"_s};
  if (*folder == u"RELEASED"_s) return QStringList{u"DONE"_s, u"RELEASED"_s};
  return std::nullopt;
}

QStringList titleWordsOf(const QString& text) {
  QStringList words;
  // Unicode properties, so that Russian titles split into words too.
  static const QRegularExpression gaps(u"[^\\w]+"_s, QRegularExpression::UseUnicodePropertiesOption);
  for (const QString& word : text.toLower().split(gaps, Qt::SkipEmptyParts)) {
    if (word.size() >= 3) words.append(word);
  }
  return words;
}

// Words match when one starts the other: "notif" finds "notifications".
bool titleWordsMatch(const QString& a, const QString& b) { return a.startsWith(b) || b.startsWith(a); }

qint64 boardOffsetOf(const BackendCall& call) {
  bool isNumber = false;
  const qint64 offset = call.query(u"cursor"_s).value_or(u"0"_s).toLongLong(&isNumber);
  return isNumber && offset > 0 ? offset : 0;
}

QList<BackendIdeaMedia> seededIdeaMedia(const Json& seed) {
  QList<BackendIdeaMedia> out;
  for (const Json& m : seed.value("attachments", Json::array())) {
    if (!m.is_object()) continue;
    out.append(BackendIdeaMedia{.mediaUploadId = jsonInt(m, "mediaUploadId").value_or(0),
                                .kind = jsonText(m, "kind").value_or(u"IDEA_IMAGE"_s),
                                .url = jsonText(m, "url")});
  }
  return out;
}

}  // namespace

void IdeasRoutes::load(const Json& seed, const QByteArray& demoPhoto) {
  const DateTime now = state_.clock.now();
  const auto instant = [&](const Json& object) {
    return now - std::chrono::hours(24) * jsonInt(object, "daysAgo").value_or(0) -
           std::chrono::hours(jsonInt(object, "hoursAgo").value_or(0));
  };
  for (const Json& s : seed.value("boardItems", Json::array())) {
    BackendBoardItem card;
    card.id = jsonInt(s, "id").value_or(0);
    card.type = jsonText(s, "type").value_or(u"IDEA"_s);
    card.title = jsonText(s, "title").value_or(QString());
    card.description = jsonText(s, "description").value_or(QString());
    card.status = jsonText(s, "status").value_or(u"OPEN"_s);
    card.otherVotes = jsonInt(s, "otherVotes").value_or(0);
    for (qint64 voter : jsonIntList(s, "voters").value_or(QList<qint64>())) card.voters.insert(voter);
    card.fixedInVersion = jsonText(s, "fixedInVersion");
    card.attachments = seededIdeaMedia(s);
    card.publishedAt = instant(s);
    card.authorUserId = jsonInt(s, "authorUserId");
    board[card.id] = card;
  }
  for (const Json& s : seed.value("ideas", Json::array())) {
    BackendIdea idea;
    idea.id = jsonInt(s, "id").value_or(0);
    idea.userId = jsonInt(s, "userId").value_or(0);
    idea.type = jsonText(s, "type").value_or(u"IDEA"_s);
    idea.title = jsonText(s, "title").value_or(QString());
    idea.description = jsonText(s, "description").value_or(QString());
    idea.status = jsonText(s, "status").value_or(u"NEW"_s);
    idea.githubIssueUrl = jsonText(s, "githubIssueUrl");
    idea.publicItemId = jsonInt(s, "publicItemId");
    idea.attachments = seededIdeaMedia(s);
    idea.createdAt = instant(s);
    ideas[idea.id] = idea;
    nextIdeaId_ = std::max(nextIdeaId_, idea.id + 1);
  }
  // Seeded pictures are served from the demo photo.
  const auto serve = [&](const QList<BackendIdeaMedia>& attachments) {
    for (const BackendIdeaMedia& m : attachments) {
      if (m.url || chats_.media.contains(m.mediaUploadId)) continue;
      chats_.media.insert(m.mediaUploadId, BackendMedia{.contentType = "image/png", .bytes = demoPhoto});
    }
  };
  for (const auto& [id, card] : board) serve(card.attachments);
  for (const auto& [id, idea] : ideas) serve(idea.attachments);
}

// Global search finds the board's cards whose title holds every word of the query (the beginnings of words will
// do), declined ones left out, most voted first, at most 20.
Json IdeasRoutes::searchHits(const QString& query) const {
  const QStringList asked = titleWordsOf(query);
  std::vector<const BackendBoardItem*> found;
  for (const auto& [id, card] : board) {
    if (card.status == u"DECLINED"_s || asked.isEmpty()) continue;
    const QStringList words = titleWordsOf(card.title);
    const bool all = std::all_of(asked.begin(), asked.end(), [&](const QString& word) {
      return std::any_of(words.begin(), words.end(), [&](const QString& t) { return t.startsWith(word); });
    });
    if (all) found.push_back(&card);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto* a, const auto* b) { return a->voteCount() > b->voteCount(); });
  Json hits = Json::array();
  for (size_t k = 0; k < found.size() && k < 20; ++k) {
    hits.push_back(Json{{"id", found[k]->id},
                        {"title", wireText(found[k]->title)},
                        {"type", wireText(found[k]->type)},
                        {"status", wireText(found[k]->status)},
                        {"voteCount", found[k]->voteCount()}});
  }
  return hits;
}

std::optional<BackendReply> IdeasRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/media/idea/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  bool isNumber = false;
  const qint64 id = request.path.mid(prefix.size()).toLongLong(&isNumber);
  if (!isNumber) return std::nullopt;
  return media(id);
}

std::optional<BackendReply> IdeasRoutes::route(const BackendCall& call) {
  if (call.match("GET", "ideas/board")) return list(call);
  if (call.match("GET", "ideas/board/counts")) return counts(call);
  if (call.match("GET", "ideas/board/similar")) return similar(call);
  if (auto a = call.match("GET", "ideas/board/#")) {
    const auto it = board.find(a->id(0));
    if (it == board.end() || it->second.status == u"DECLINED"_s)
      return state_.fail(404, u"IDEA.BOARD_ITEM_NOT_FOUND"_s, u"No such card"_s);
    return state_.ok(cardJson(it->second, call.userId()));
  }
  if (auto a = call.match("PUT", "ideas/board/#/vote")) return vote(call, a->id(0), true);
  if (auto a = call.match("DELETE", "ideas/board/#/vote")) return vote(call, a->id(0), false);
  if (call.match("GET", "ideas")) return myIdeas(call);
  if (auto a = call.match("GET", "ideas/#")) {
    const auto it = ideas.find(a->id(0));
    if (it == ideas.end() || it->second.userId != call.userId())
      return state_.fail(404, u"IDEA.NOT_FOUND"_s, u"No such idea"_s);
    return state_.ok(ideaJson(it->second));
  }
  if (call.match("POST", "ideas")) return create(call);
  return std::nullopt;
}

BackendReply IdeasRoutes::list(const BackendCall& call) {
  const QString scope = call.query(u"scope"_s).value_or(QString());
  const QString sort = call.query(u"sort"_s).value_or(QString());
  const std::optional<QStringList> stages = folderStagesOf(call.query(u"folder"_s));
  if ((scope != u"ALL"_s && scope != u"IDEA"_s && scope != u"BUG"_s) ||
      (sort != u"TOP"_s && sort != u"NEW"_s) || !stages)
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"scope, folder or sort is not known"_s);
  std::vector<const BackendBoardItem*> cards;
  for (const auto& [id, card] : board) {
    if (!stages->contains(card.status)) continue;
    if (scope != u"ALL"_s && card.type != scope) continue;
    cards.push_back(&card);
  }
  const bool top = sort == u"TOP"_s;
  std::sort(cards.begin(), cards.end(), [top](const BackendBoardItem* a, const BackendBoardItem* b) {
    if (top && a->voteCount() != b->voteCount()) return a->voteCount() > b->voteCount();
    if (a->publishedAt != b->publishedAt) return b->publishedAt < a->publishedAt;
    return a->id > b->id;
  });
  const qint64 offset = boardOffsetOf(call);
  Json items = Json::array();
  for (qint64 i = offset; i < qint64(cards.size()) && i < offset + pageSize; ++i)
    items.push_back(cardJson(*cards[size_t(i)], call.userId()));
  const bool hasMore = offset + pageSize < qint64(cards.size());
  return state_.page(items, hasMore ? std::optional(QString::number(offset + pageSize)) : std::nullopt,
                     hasMore);
}

BackendReply IdeasRoutes::counts(const BackendCall& call) {
  qint64 open = 0, inProgress = 0, released = 0, mine = 0;
  for (const auto& [id, card] : board) {
    if (card.status == u"OPEN"_s) ++open;
    if (card.status == u"PLANNED"_s) ++inProgress;
    if (card.status == u"DONE"_s || card.status == u"RELEASED"_s) ++released;
  }
  for (const auto& [id, idea] : ideas) {
    if (idea.userId == call.userId()) ++mine;
  }
  return state_.ok(Json{{"open", open}, {"inProgress", inProgress}, {"released", released}, {"mine", mine}});
}

BackendReply IdeasRoutes::similar(const BackendCall& call) {
  const std::optional<QString> query = call.query(u"query"_s);
  if (!query) return state_.fail(400, u"VALIDATION.FAILED"_s, u"query is required"_s);
  const std::optional<QString> type = call.query(u"type"_s);
  const QStringList asked = titleWordsOf(*query);
  std::vector<std::pair<int, const BackendBoardItem*>> found;
  for (const auto& [id, card] : board) {
    if (card.status == u"DECLINED"_s || (type && card.type != *type)) continue;
    int score = 0;
    const QStringList titleWords = titleWordsOf(card.title);
    for (const QString& word : asked) {
      if (std::any_of(titleWords.begin(), titleWords.end(),
                      [&](const QString& t) { return titleWordsMatch(t, word); }))
        ++score;
    }
    if (score > 0) found.emplace_back(score, &card);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    if (a.second->voteCount() != b.second->voteCount()) return a.second->voteCount() > b.second->voteCount();
    return a.second->id < b.second->id;
  });
  Json items = Json::array();
  for (size_t i = 0; i < found.size() && i < size_t(similarLimit); ++i)
    items.push_back(cardJson(*found[i].second, call.userId()));
  return state_.ok(items);
}

BackendReply IdeasRoutes::vote(const BackendCall& call, qint64 itemId, bool add) {
  const auto it = board.find(itemId);
  if (it == board.end() || it->second.status == u"DECLINED"_s)
    return state_.fail(404, u"IDEA.BOARD_ITEM_NOT_FOUND"_s, u"No such card"_s);
  BackendBoardItem& card = it->second;
  if (!isVotingOpen(card))
    return state_.fail(409, u"IDEA.VOTING_CLOSED"_s, u"Voting on this card is closed"_s);
  if (!allow(votesLog_, call.userId(), votesPerMinute, 60s))
    return state_.fail(429, u"IDEA.VOTE_RATE_LIMIT"_s, u"Too many votes, try again in a minute"_s);
  if (add)
    card.voters.insert(call.userId());
  else
    card.voters.remove(call.userId());
  return state_.ok(Json{{"voteCount", card.voteCount()}, {"votedByMe", card.voters.contains(call.userId())}});
}

BackendReply IdeasRoutes::myIdeas(const BackendCall& call) {
  std::vector<const BackendIdea*> mine;
  for (const auto& [id, idea] : ideas) {
    if (idea.userId == call.userId()) mine.push_back(&idea);
  }
  std::sort(mine.begin(), mine.end(), [](const BackendIdea* a, const BackendIdea* b) {
    if (a->createdAt != b->createdAt) return b->createdAt < a->createdAt;
    return a->id > b->id;
  });
  const qint64 offset = boardOffsetOf(call);
  Json items = Json::array();
  for (qint64 i = offset; i < qint64(mine.size()) && i < offset + pageSize; ++i)
    items.push_back(ideaJson(*mine[size_t(i)]));
  const bool hasMore = offset + pageSize < qint64(mine.size());
  return state_.page(items, hasMore ? std::optional(QString::number(offset + pageSize)) : std::nullopt,
                     hasMore);
}

BackendReply IdeasRoutes::create(const BackendCall& call) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  const QString slot = key && !key->isEmpty() ? QString::number(call.userId()) + u':' + *key : QString();
  if (!slot.isEmpty()) {
    if (const auto seen = idempotentReplies_.constFind(slot); seen != idempotentReplies_.constEnd())
      return *seen;
  }
  const Json body = call.body().value_or(Json::object());
  const QString type = jsonText(body, "type").value_or(QString());
  const QString title = jsonText(body, "title").value_or(QString()).trimmed();
  const QString description = jsonText(body, "description").value_or(QString()).trimmed();
  if ((type != u"IDEA"_s && type != u"BUG"_s) || title.isEmpty() || description.isEmpty())
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"type, title and description are required"_s);
  const QList<qint64> uploadIds = jsonIntList(body, "mediaUploadIds").value_or(QList<qint64>());
  if (uploadIds.size() > attachmentLimit)
    return state_.fail(400, u"IDEA.INVALID_ATTACHMENT"_s, u"Too many attachments"_s);
  QList<BackendIdeaMedia> attachments;
  for (qint64 id : uploadIds) {
    const auto upload = uploads_.uploadSlots().constFind(id);
    const bool usable = upload != uploads_.uploadSlots().constEnd() && upload->userId == call.userId() &&
                        upload->confirmed && !usedUploads_.contains(id) &&
                        (upload->kind == u"IDEA_IMAGE"_s || upload->kind == u"IDEA_VIDEO"_s);
    if (!usable)
      return state_.fail(400, u"IDEA.INVALID_ATTACHMENT"_s,
                         QStringLiteral("Upload %1 cannot be attached").arg(id));
    attachments.append(BackendIdeaMedia{.mediaUploadId = id, .kind = upload->kind});
  }
  if (!allow(ideasLog_, call.userId(), ideasPerHour, 3600s))
    return state_.fail(429, u"IDEA.RATE_LIMIT"_s, u"Too many ideas, try again later"_s);
  for (const BackendIdeaMedia& m : attachments) usedUploads_.insert(m.mediaUploadId);
  BackendIdea idea;
  idea.id = nextIdeaId_++;
  idea.userId = call.userId();
  idea.type = type;
  idea.title = title;
  idea.description = description;
  idea.status = u"NEW"_s;
  idea.attachments = attachments;
  idea.createdAt = state_.clock.now();
  ideas[idea.id] = idea;
  BackendReply reply = state_.ok(ideaJson(idea));
  if (!slot.isEmpty()) idempotentReplies_.insert(slot, reply);
  return reply;
}

BackendReply IdeasRoutes::media(qint64 mediaUploadId) {
  const auto attached = [&](const QList<BackendIdeaMedia>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const BackendIdeaMedia& m) { return m.mediaUploadId == mediaUploadId && !m.url; });
  };
  bool known = false;
  for (const auto& [id, card] : board) known = known || attached(card.attachments);
  for (const auto& [id, idea] : ideas) known = known || attached(idea.attachments);
  const auto it = chats_.media.constFind(mediaUploadId);
  if (!known || it == chats_.media.constEnd())
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  return BackendState::raw(it->contentType, it->bytes);
}

Json IdeasRoutes::inspect() const {
  Json cards = Json::array();
  for (const auto& [id, card] : board) {
    Json json = cardJson(card, 0);
    QList<qint64> voters = card.voters.values();
    std::sort(voters.begin(), voters.end());
    Json ids = Json::array();
    for (qint64 voter : voters) ids.push_back(voter);
    json["voters"] = ids;
    cards.push_back(json);
  }
  Json submissions = Json::array();
  for (const auto& [id, idea] : ideas) {
    Json json = ideaJson(idea);
    json["userId"] = idea.userId;
    submissions.push_back(json);
  }
  return Json{{"board", cards}, {"submissions", submissions}};
}

Json IdeasRoutes::mediaJson(const BackendIdeaMedia& media) const {
  const QString url = media.url.value_or(
      QStringLiteral("%1/api/v1/media/idea/%2").arg(state_.baseUrl).arg(media.mediaUploadId));
  return Json{{"mediaUploadId", media.mediaUploadId}, {"kind", wireText(media.kind)}, {"url", wireText(url)}};
}

Json IdeasRoutes::cardJson(const BackendBoardItem& card, qint64 viewer) const {
  Json attachments = Json::array();
  for (const BackendIdeaMedia& m : card.attachments) attachments.push_back(mediaJson(m));
  return Json{{"id", card.id},
              {"type", wireText(card.type)},
              {"title", wireText(card.title)},
              {"description", wireText(card.description)},
              {"status", wireText(card.status)},
              {"voteCount", card.voteCount()},
              {"votedByMe", card.voters.contains(viewer)},
              {"isMine", card.authorUserId == viewer},
              {"fixedInVersion", card.fixedInVersion ? wireText(*card.fixedInVersion) : Json(nullptr)},
              {"attachments", attachments},
              {"publishedAt", wireTime(card.publishedAt)}};
}

Json IdeasRoutes::ideaJson(const BackendIdea& idea) const {
  Json attachments = Json::array();
  for (const BackendIdeaMedia& m : idea.attachments) attachments.push_back(mediaJson(m));
  Json json = {{"id", idea.id},
               {"type", wireText(idea.type)},
               {"title", wireText(idea.title)},
               {"description", wireText(idea.description)},
               {"status", wireText(idea.status)},
               {"githubIssueUrl", idea.githubIssueUrl ? wireText(*idea.githubIssueUrl) : Json(nullptr)}};
  if (idea.publicItemId) json["publicItemId"] = *idea.publicItemId;
  json["attachments"] = attachments;
  json["createdAt"] = wireTime(idea.createdAt);
  return json;
}

bool IdeasRoutes::allow(QHash<qint64, QList<DateTime>>& log, qint64 userId, int limit,
                        std::chrono::seconds window) {
  const DateTime now = state_.clock.now();
  QList<DateTime>& times = log[userId];
  times.removeIf([&](const DateTime& t) {
    return !(now - std::chrono::duration_cast<std::chrono::microseconds>(window) < t);
  });
  if (times.size() >= limit) return false;
  times.append(now);
  return true;
}

}  // namespace halvoren::testing
