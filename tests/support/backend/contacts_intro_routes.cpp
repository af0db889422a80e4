#include "tests/support/backend/contacts_intro_routes.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

bool isGuest(const BackendMembership& m) { return m.status == u"GUEST" || m.status == u"EXTERNAL_GUEST"; }

QString nameInitial(const QString& lastName) { return lastName.trimmed().left(1); }

}  // namespace

qint64 ContactIntroRoutes::sharedWorkspace(qint64 a, qint64 b) const {
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId == a && state_.membership(b, m.workspaceId)) return m.workspaceId;
  }
  return 0;
}

qint64 ContactIntroRoutes::homeWorkspace(qint64 userId) const {
  qint64 any = 0;
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId != userId) continue;
    if (!isGuest(m)) return m.workspaceId;
    if (any == 0) any = m.workspaceId;
  }
  return any;
}

BackendChat& ContactIntroRoutes::personalChat(qint64 a, qint64 b, bool& created) {
  for (auto& [id, chat] : chats_.chats) {
    if (chat.type != u"PERSONAL" || chat.savedSelf || chat.members.size() != 2) continue;
    if (ChatStore::member(chat, a) && ChatStore::member(chat, b)) {
      created = false;
      return chat;
    }
  }
  created = true;
  const foundation::DateTime now = state_.clock.now();
  BackendChat chat;
  chat.id = chats_.nextChatId++;
  chat.type = u"PERSONAL"_s;
  chat.createdAt = now;
  chat.members = {BackendChatMember{.userId = a, .role = u"MEMBER"_s, .joinedAt = now},
                  BackendChatMember{.userId = b, .role = u"MEMBER"_s, .joinedAt = now}};
  const qint64 id = chat.id;
  BackendChat& added = chats_.chats.emplace(id, std::move(chat)).first->second;
  for (const BackendChatMember& m : added.members) {
    chats_.publishUser(m.userId,
                       Json{{"event", "chat.created"}, {"chatId", id}, {"type", "PERSONAL"}, {"name", ""}});
  }
  return added;
}

qint64 ContactIntroRoutes::addPending(qint64 initiatorId, qint64 targetId,
                                      std::optional<QString> draftMessage) {
  Intro intro{++nextId_, initiatorId, targetId, std::move(draftMessage), u"PENDING"_s, state_.clock.now()};
  intros_.append(intro);
  return intro.id;
}

Json ContactIntroRoutes::inspect() const {
  Json out = Json::array();
  for (const Intro& intro : intros_) {
    Json item{{"introId", intro.id},
              {"initiatorUserId", intro.initiatorId},
              {"targetUserId", intro.targetId},
              {"status", wireText(intro.status)}};
    if (intro.draftMessage) item["draftMessage"] = wireText(*intro.draftMessage);
    out.push_back(item);
  }
  return out;
}

std::optional<BackendReply> ContactIntroRoutes::route(const BackendCall& call) {
  if (call.match("POST", "contact-intros")) return initiate(call);
  if (call.match("GET", "contact-intros/inbound")) return listInbound(call);
  if (auto a = call.match("POST", "contact-intros/#/confirm")) return answer(call, a->id(0), true);
  if (auto a = call.match("POST", "contact-intros/#/decline")) return answer(call, a->id(0), false);
  return std::nullopt;
}

BackendReply ContactIntroRoutes::initiate(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const std::optional<qint64> target = jsonInt(body, "targetUserId");
  if (!target) return state_.fail(400, u"REQUEST.INVALID"_s, u"targetUserId is required"_s);
  if (*target == call.userId()) return state_.fail(400, u"INTRO.SELF"_s, u"You cannot introduce yourself"_s);
  if (!state_.userById(*target)) return state_.fail(404, u"PEER.NOT_FOUND"_s, u"User not found"_s);
  if (homeWorkspace(call.userId()) == 0)
    return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"Join a workspace first"_s);

  if (sharedWorkspace(call.userId(), *target) != 0) {
    bool created = false;
    const BackendChat& chat = personalChat(call.userId(), *target, created);
    return state_.ok(Json{{"status", "ALREADY_CONNECTED"}, {"chatId", chat.id}});
  }
  for (const Intro& intro : intros_) {
    if (intro.initiatorId == call.userId() && intro.targetId == *target && intro.status == u"PENDING") {
      BackendReply reply = state_.fail(429, u"INTRO.RATE_LIMIT"_s, u"A request to this person is waiting"_s);
      Json envelope = foundation::parseJson(reply.body);
      envelope["error"]["payload"] = Json{{"kind", "pair"}};
      reply.body = foundation::dumpJson(envelope);
      reply.headers.append(std::pair<QByteArray, QByteArray>("Retry-After", "60"));
      return reply;
    }
  }
  const std::optional<QString> version = jsonText(body, "consentVersion");
  const std::optional<QString> hash = jsonText(body, "consentHash");
  const qint64 church = homeWorkspace(*target);
  if (!version || !hash) {
    Json data{{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceId", church}};
    for (const BackendWorkspace& w : state_.workspaces) {
      if (w.id == church) data["connectWorkspaceName"] = wireText(w.name);
    }
    return state_.ok(data);
  }
  if (*version != QLatin1String(kConsentVersion))
    return state_.fail(409, u"CONSENT.STALE_VERSION"_s, u"The consent document has changed"_s);
  static const QRegularExpression sha256(u"^[0-9a-f]{64}$"_s);
  if (!sha256.match(*hash).hasMatch())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"consentHash must be a SHA-256 in hex"_s);
  std::optional<QString> draft = jsonText(body, "draftMessage");
  if (draft && draft->trimmed().isEmpty()) draft.reset();
  const qint64 id = addPending(call.userId(), *target, draft);
  state_.publish(u"user:"_s + QString::number(*target),
                 Json{{"event", "contact_intro.pending"}, {"introId", id}});
  return state_.ok(Json{{"status", "PENDING"}, {"introId", id}});
}

BackendReply ContactIntroRoutes::listInbound(const BackendCall& call) {
  Json items = Json::array();
  // Newest first.
  for (auto it = intros_.crbegin(); it != intros_.crend(); ++it) {
    if (it->targetId != call.userId() || it->status != u"PENDING") continue;
    const BackendUser* from = state_.userById(it->initiatorId);
    Json item{{"introId", it->id},
              {"initiatorUserId", it->initiatorId},
              {"firstName", wireText(from ? from->firstName : QString())},
              {"createdAt", wireTime(it->createdAt)}};
    if (from && !nameInitial(from->lastName).isEmpty())
      item["lastNameInitial"] = wireText(nameInitial(from->lastName));
    if (from && !from->username.isEmpty()) item["username"] = wireText(from->username);
    if (it->draftMessage) item["draftMessagePreview"] = wireText(it->draftMessage->left(280));
    items.push_back(item);
  }
  return state_.ok(Json{{"items", items}});
}

BackendReply ContactIntroRoutes::answer(const BackendCall& call, qint64 introId, bool confirm) {
  Intro* intro = nullptr;
  for (Intro& candidate : intros_) {
    if (candidate.id == introId && candidate.targetId == call.userId()) intro = &candidate;
  }
  if (!intro) return state_.fail(404, u"INTRO.NOT_FOUND"_s, u"Request not found"_s);
  if (intro->status != u"PENDING")
    return state_.fail(409, u"INTRO.NOT_PENDING"_s, u"This request was already answered"_s);
  if (!confirm) {
    intro->status = u"DECLINED"_s;
    return state_.ok(nullptr);
  }
  intro->status = u"CONFIRMED"_s;
  bool created = false;
  BackendChat& chat = personalChat(intro->initiatorId, intro->targetId, created);
  Json data{{"chatId", chat.id}, {"membershipStatus", created ? "CREATED" : "EXISTING"}};
  if (intro->draftMessage) {
    BackendMessage message;
    message.senderId = intro->initiatorId;
    message.content = *intro->draftMessage;
    message.sentAt = state_.clock.now();
    const BackendMessage& posted = chats_.post(chat, std::move(message));
    data["message"] = chats_.messageJson(chat, posted, call.userId());
  }
  return state_.ok(data);
}

bool loadContactIntroDemoSeed(ContactIntroRoutes& routes, BackendState& state) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_contact_intros.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_contact_intros.json: %s\n", e.what());
    return false;
  }
  for (const Json& w : data.value("workspaces", Json::array())) {
    state.workspaces.append(BackendWorkspace{
        jsonInt(w, "id").value_or(0), jsonText(w, "name").value_or(QString()),
        jsonText(w, "slug").value_or(QString()), int(jsonInt(w, "memberCount").value_or(0))});
  }
  for (const Json& u : data.value("users", Json::array())) {
    const qint64 id = jsonInt(u, "id").value_or(0);
    if (state.userById(id)) continue;
    state.users.append(BackendUser{
        id, jsonText(u, "phone").value_or(QString()), jsonText(u, "username").value_or(QString()),
        jsonText(u, "firstName").value_or(QString()), jsonText(u, "lastName").value_or(QString())});
    if (const auto workspace = jsonInt(u, "workspaceId")) {
      state.memberships.append(BackendMembership{id, *workspace, jsonText(u, "status").value_or(u"MEMBER"_s),
                                                 jsonText(u, "role").value_or(u"Member"_s)});
    }
  }
  for (const Json& intro : data.value("intros", Json::array())) {
    routes.addPending(jsonInt(intro, "initiatorUserId").value_or(0),
                      jsonInt(intro, "targetUserId").value_or(0), jsonText(intro, "draftMessage"));
  }
  return true;
}

}  // namespace halvoren::testing
