#include "tests/support/backend/questions_routes.h"

#include "tests/support/backend/chat_demo_video.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

constexpr qint64 kMaxMessageLength = 2000;
// Seeded answer media take their ids from here, clear of uploads made during a run.
constexpr qint64 kSeedMediaBase = 9200;

qint64 questionsOffsetOf(const BackendCall& call) {
  bool isNumber = false;
  const qint64 offset = call.query(u"cursor"_s).value_or(u"0"_s).toLongLong(&isNumber);
  return isNumber && offset > 0 ? offset : 0;
}

const BackendWorkspace* questionWorkspaceOf(const BackendState& state, qint64 id) {
  for (const BackendWorkspace& w : state.workspaces) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

}  // namespace

void QuestionsRoutes::load(const Json& seed, const QByteArray& demoPhoto) {
  const DateTime now = state_.clock.now();
  qint64 nextSeedMedia = kSeedMediaBase;
  const auto instant = [&](const Json& object) {
    return now - std::chrono::hours(24) * jsonInt(object, "daysAgo").value_or(0) -
           std::chrono::hours(jsonInt(object, "hoursAgo").value_or(0));
  };
  for (const Json& c : seed.value("channels", Json::array())) {
    const qint64 workspaceId = jsonInt(c, "workspaceId").value_or(0);
    BackendChat chat;
    chat.id = chats_.nextChatId++;
    chat.workspaceId = workspaceId;
    chat.type = u"GROUP"_s;
    chat.name = jsonText(c, "title").value_or(u"Questions"_s);
    chat.createdAt = now - std::chrono::hours(24 * 60);
    bool first = true;
    for (qint64 userId : jsonIntList(c, "ministers").value_or(QList<qint64>())) {
      chat.members.append(BackendChatMember{
          .userId = userId, .role = first ? u"OWNER"_s : u"ADMIN"_s, .joinedAt = chat.createdAt});
      first = false;
    }
    channels.insert(workspaceId, chat.id);
    chats_.chats[chat.id] = std::move(chat);
  }
  for (const Json& s : seed.value("questions", Json::array())) {
    BackendQuestion q;
    q.id = jsonInt(s, "id").value_or(0);
    q.workspaceId = jsonInt(s, "workspaceId").value_or(0);
    q.askerUserId = jsonInt(s, "askerUserId").value_or(0);
    q.text = jsonText(s, "text").value_or(QString());
    q.topicId = jsonInt(s, "topicId");
    q.createdAt = instant(s);
    for (const Json& a : s.value("answers", Json::array())) {
      QList<qint64> media;
      for (const Json& kind : a.value("media", Json::array())) {
        const QString what = kind.is_string() ? foundation::jsonString(kind) : QString();
        BackendMedia stored;
        if (what == u"image"_s) {
          stored = BackendMedia{.contentType = "image/png", .bytes = demoPhoto, .width = 1, .height = 1};
        } else if (what == u"video"_s) {
          // The rehearsal clip of the demo chats, so that the answer's video plays.
          stored = BackendMedia{.contentType = "video/webm", .bytes = demoVideo().webm};
        } else if (what == u"pdf"_s) {
          stored = BackendMedia{.contentType = "application/pdf",
                                .bytes = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n",
                                .fileName = u"service-plan.pdf"_s};
        } else {
          continue;
        }
        const qint64 id = nextSeedMedia++;
        chats_.media.insert(id, stored);
        media.append(id);
      }
      q.answers.append(BackendQuestionAnswer{.id = nextAnswerId_++,
                                             .ministerUserId = jsonInt(a, "ministerUserId").value_or(0),
                                             .text = jsonText(a, "text").value_or(QString()),
                                             .mediaUploadIds = media,
                                             .createdAt = instant(a)});
    }
    q.status = q.answers.isEmpty() ? u"OPEN"_s : u"ANSWERED"_s;
    nextQuestionId_ = std::max(nextQuestionId_, q.id + 1);
    deliver(questions[q.id] = q, true);
  }
}

std::optional<BackendReply> QuestionsRoutes::route(const BackendCall& call) {
  if (auto a = call.match("POST", "workspaces/*/questions")) return ask(call, a->text(0));
  if (call.match("GET", "users/me/questions")) return mine(call);
  if (auto a = call.match("GET", "users/me/questions/#")) {
    const auto it = questions.find(a->id(0));
    if (it == questions.end() || it->second.askerUserId != call.userId())
      return state_.fail(404, u"QUESTIONS.NOT_FOUND"_s, u"No such question"_s);
    return state_.ok(questionJson(it->second));
  }
  if (auto a = call.match("POST", "questions/#/answers")) return answer(call, a->id(0));
  if (auto a = call.match("GET", "media/question/#/*")) return media(call, a->id(0));
  return std::nullopt;
}

BackendReply QuestionsRoutes::ask(const BackendCall& call, const QString& slug) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  const QString slot = key && !key->isEmpty() ? QString::number(call.userId()) + u':' + *key : QString();
  if (!slot.isEmpty()) {
    if (const auto seen = idempotentReplies_.constFind(slot); seen != idempotentReplies_.constEnd())
      return *seen;
  }
  const BackendWorkspace* workspace = nullptr;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug == slug) workspace = &w;
  }
  if (!workspace) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  const Json* page = showcases_.page(workspace->id);
  if (!page) return state_.fail(403, u"WORKSPACE.NOT_PUBLIC"_s, u"This church has no public page"_s);
  if (!jsonBool(*page, "askQuestionEnabled").value_or(false))
    return state_.fail(403, u"QUESTIONS.NOT_ENABLED"_s, u"This church does not take questions"_s);
  const Json body = call.body().value_or(Json::object());
  const QString message = jsonText(body, "message").value_or(QString()).trimmed();
  if (message.isEmpty() || message.size() > kMaxMessageLength)
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"The question must have 1 to 2000 characters"_s);
  const Json topics = page->value("questionTopics", Json::array());
  const std::optional<qint64> topicId = jsonInt(body, "topicId");
  if (!topics.empty()) {
    if (!topicId) return state_.fail(400, u"QUESTIONS.TOPIC_REQUIRED"_s, u"Choose a topic"_s);
    const bool known = std::any_of(topics.begin(), topics.end(), [&](const Json& t) {
      return t.is_object() && jsonInt(t, "id") == topicId;
    });
    if (!known) return state_.fail(404, u"QUESTIONS.TOPIC_NOT_FOUND"_s, u"No such topic"_s);
  }
  const DateTime now = state_.clock.now();
  QList<DateTime>& times = asked_[call.userId()];
  times.removeIf([&](const DateTime& t) { return !(now - rateWindow < t); });
  if (times.size() >= questionsPerWindow) {
    BackendReply refusal =
        state_.fail(429, u"QUESTIONS.RATE_LIMIT"_s, u"Too many questions, try again later"_s);
    Json refused = foundation::parseJson(refusal.body);
    refused["error"]["payload"] = Json{{"kind", "caller"}};
    refusal.body = foundation::dumpJson(refused);
    const qint64 waitUs = (rateWindow - (now - times.first())).count();
    const qint64 wait = std::max<qint64>(1, (waitUs + 999'999) / 1'000'000);
    refusal.headers.append({"Retry-After", QByteArray::number(wait)});
    return refusal;
  }
  QString membershipStatus = u"EXISTING"_s;
  if (!state_.membership(call.userId(), workspace->id)) {
    if (auto refusal = joins_.takeConsents(call.userId(), workspace->id, body)) return *refusal;
    joins_.enroll(call.userId(), workspace->id, u"GUEST"_s, u"Guest"_s);
    membershipStatus = u"CREATED"_s;
  }
  times.append(now);
  BackendQuestion q;
  q.id = nextQuestionId_++;
  q.workspaceId = workspace->id;
  q.askerUserId = call.userId();
  q.text = message;
  q.topicId = topicId;
  q.status = u"OPEN"_s;
  q.createdAt = now;
  deliver(questions[q.id] = q, false);
  BackendReply reply = state_.ok(
      Json{{"questionId", q.id}, {"membershipStatus", wireText(membershipStatus)}, {"status", "OPEN"}});
  if (!slot.isEmpty()) idempotentReplies_.insert(slot, reply);
  return reply;
}

BackendReply QuestionsRoutes::mine(const BackendCall& call) {
  std::vector<const BackendQuestion*> own;
  for (const auto& [id, q] : questions) {
    if (q.askerUserId == call.userId()) own.push_back(&q);
  }
  std::sort(own.begin(), own.end(), [](const BackendQuestion* a, const BackendQuestion* b) {
    if (a->createdAt != b->createdAt) return b->createdAt < a->createdAt;
    return a->id > b->id;
  });
  const qint64 offset = questionsOffsetOf(call);
  Json items = Json::array();
  for (qint64 i = offset; i < qint64(own.size()) && i < offset + pageSize; ++i)
    items.push_back(questionJson(*own[size_t(i)]));
  const bool hasMore = offset + pageSize < qint64(own.size());
  return state_.page(items, hasMore ? std::optional(QString::number(offset + pageSize)) : std::nullopt,
                     hasMore);
}

BackendReply QuestionsRoutes::answer(const BackendCall& call, qint64 questionId) {
  const auto it = questions.find(questionId);
  if (it == questions.end()) return state_.fail(404, u"QUESTIONS.NOT_FOUND"_s, u"No such question"_s);
  BackendQuestion& q = it->second;
  BackendChat* chat = q.chatId ? chats_.find(*q.chatId) : nullptr;
  if (!chat || !ChatStore::member(*chat, call.userId()))
    return state_.fail(403, u"MESSENGER.NOT_PARTICIPANT"_s, u"Only the church's ministers answer"_s);
  const Json body = call.body().value_or(Json::object());
  const QString text = jsonText(body, "message").value_or(QString()).trimmed();
  const QList<qint64> media = jsonIntList(body, "mediaUploadIds").value_or(QList<qint64>());
  if (text.isEmpty() && media.isEmpty())
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"An answer needs text or media"_s);
  for (qint64 id : media) {
    const auto upload = uploads_.uploadSlots().constFind(id);
    if (upload == uploads_.uploadSlots().constEnd() || upload->userId != call.userId() || !upload->confirmed)
      return state_.fail(400, u"VALIDATION.FAILED"_s, QStringLiteral("Upload %1 cannot be attached").arg(id));
  }
  q.answers.append(BackendQuestionAnswer{.id = nextAnswerId_++,
                                         .ministerUserId = call.userId(),
                                         .text = text,
                                         .mediaUploadIds = media,
                                         .createdAt = state_.clock.now()});
  q.status = u"ANSWERED"_s;
  Json event = {{"event", "question.answered"},
                {"questionId", q.id},
                {"status", wireText(q.status)},
                {"answersCount", q.answers.size()},
                {"answerId", q.answers.last().id}};
  if (q.messageId) {
    if (BackendMessage* message = ChatStore::message(*chat, *q.messageId)) {
      message->question = messageQuestionJson(q);
      ++message->contentVersion;
    }
    event["chatId"] = chat->id;
    event["messageId"] = *q.messageId;
    chats_.publishChat(*chat, event);
  }
  chats_.publishUser(q.askerUserId, event);
  return state_.ok(Json{
      {"answerId", q.answers.last().id}, {"status", wireText(q.status)}, {"answersCount", q.answers.size()}});
}

BackendReply QuestionsRoutes::media(const BackendCall& call, qint64 mediaUploadId) {
  bool allowed = false;
  for (const auto& [id, q] : questions) {
    const bool attached =
        std::any_of(q.answers.begin(), q.answers.end(),
                    [&](const BackendQuestionAnswer& a) { return a.mediaUploadIds.contains(mediaUploadId); });
    if (!attached) continue;
    const BackendChat* chat = q.chatId ? chats_.find(*q.chatId) : nullptr;
    if (q.askerUserId == call.userId() || (chat && ChatStore::member(*chat, call.userId()))) allowed = true;
  }
  const auto it = chats_.media.constFind(mediaUploadId);
  if (!allowed || it == chats_.media.constEnd())
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  return BackendState::raw(it->contentType, it->bytes);
}

Json QuestionsRoutes::inspect() const {
  Json all = Json::array();
  for (const auto& [id, q] : questions) {
    Json json = questionJson(q);
    json["askerUserId"] = q.askerUserId;
    json["chatId"] = q.chatId ? Json(*q.chatId) : Json(nullptr);
    json["messageId"] = q.messageId ? Json(*q.messageId) : Json(nullptr);
    all.push_back(json);
  }
  return all;
}

std::optional<QString> QuestionsRoutes::topicTitle(const BackendQuestion& question) const {
  const Json* page = showcases_.page(question.workspaceId);
  if (!page || !question.topicId) return std::nullopt;
  for (const Json& topic : page->value("questionTopics", Json::array())) {
    if (topic.is_object() && jsonInt(topic, "id") == question.topicId) return jsonText(topic, "title");
  }
  return std::nullopt;
}

Json QuestionsRoutes::questionJson(const BackendQuestion& q) const {
  Json answers = Json::array();
  for (const BackendQuestionAnswer& a : q.answers) {
    Json attachments = Json::array();
    for (qint64 id : a.mediaUploadIds) {
      const BackendMedia stored = chats_.media.value(id);
      const QString kind = chats_.mediaKind(id);
      const auto url = [&](const char16_t* variant) {
        return wireText(
            QStringLiteral("%1/api/v1/media/question/%2/%3").arg(state_.baseUrl).arg(id).arg(variant));
      };
      Json urls = {{"original", url(u"original")}};
      if (kind == u"CHAT_IMAGE"_s)
        urls["thumbnails"] = Json{{"small", url(u"thumb-240")}, {"large", url(u"thumb-1280")}};
      attachments.push_back(Json{{"mediaUploadId", id},
                                 {"kind", wireText(kind)},
                                 {"urls", urls},
                                 {"contentType", stored.contentType.toStdString()},
                                 {"size", stored.bytes.size()},
                                 {"deleted", false}});
    }
    Json answer = {{"id", a.id}, {"answerText", wireText(a.text)}, {"createdAt", wireTime(a.createdAt)}};
    answer["ministerDisplayName"] = wireText(chats_.displayName(a.ministerUserId));
    answer["attachments"] = attachments;
    answers.push_back(answer);
  }
  Json json = {{"id", q.id},
               {"questionText", wireText(q.text)},
               {"status", wireText(q.status)},
               {"createdAt", wireTime(q.createdAt)}};
  if (!q.answers.isEmpty()) json["answeredAt"] = wireTime(q.answers.last().createdAt);
  json["workspaceId"] = q.workspaceId;
  if (const BackendWorkspace* w = questionWorkspaceOf(state_, q.workspaceId)) {
    json["workspaceName"] = wireText(w->name);
    json["workspaceSlug"] = wireText(w->slug);
  }
  if (q.topicId) json["topicId"] = *q.topicId;
  if (const auto title = topicTitle(q)) json["topicTitle"] = wireText(*title);
  json["answers"] = answers;
  return json;
}

Json QuestionsRoutes::messageQuestionJson(const BackendQuestion& q) const {
  return Json{{"questionId", q.id},
              {"status", wireText(q.status)},
              {"answersCount", q.answers.size()},
              {"author", chats_.chatUser(q.askerUserId)}};
}

void QuestionsRoutes::deliver(BackendQuestion& q, bool seeding) {
  const auto channel = channels.constFind(q.workspaceId);
  if (channel == channels.constEnd()) return;
  BackendChat* chat = chats_.find(*channel);
  if (!chat) return;
  BackendMessage message;
  message.chatId = chat->id;
  message.senderId = q.askerUserId;
  message.type = u"QUESTION"_s;
  message.content = q.text;
  message.sentAt = q.createdAt;
  message.body = Json{{"questionId", q.id}};
  message.question = messageQuestionJson(q);
  const BackendMessage& added =
      seeding ? chats_.seedMessage(*chat, std::move(message)) : chats_.post(*chat, std::move(message));
  q.chatId = chat->id;
  q.messageId = added.id;
}

}  // namespace halvoren::testing
