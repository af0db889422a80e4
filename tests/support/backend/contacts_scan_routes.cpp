#include "tests/support/backend/contacts_scan_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

QString scanTokenPart(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString scanConsentHash(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool isScanGuestStatus(const QString& status) { return status == u"GUEST" || status == u"EXTERNAL_GUEST"; }

Json scanTextOrNull(const QString& value) { return value.isEmpty() ? Json(nullptr) : wireText(value); }

}  // namespace

std::optional<BackendReply> ContactsScanRoutes::route(const BackendCall& call) {
  if (call.match("POST", "scan-tokens")) return mint(call);
  if (call.match("POST", "scan-tokens/resolve")) return resolve(call);
  if (call.match("GET", "scan-tokens/join-preview")) return preview(call);
  if (call.match("POST", "scan-tokens/join")) return join(call);
  if (call.match("POST", "scan-tokens/connect")) return connect(call);
  return std::nullopt;
}

QString ContactsScanRoutes::mintFor(qint64 userId) {
  const QString token = scanTokenPart(QByteArray::number(userId)) + u'.' +
                        scanTokenPart(QByteArray::number(state_.nextSerial())) + u'.' +
                        scanTokenPart(QByteArray::number(QRandomGenerator::global()->generate64()));
  tokens_.insert(token, Token{userId, state_.clock.now() + std::chrono::seconds(kTokenSeconds)});
  return token;
}

BackendReply ContactsScanRoutes::mint(const BackendCall& call) {
  return state_.ok(Json{{"token", wireText(mintFor(call.userId()))}, {"expiresIn", kTokenSeconds}});
}

bool ContactsScanRoutes::scanned(qint64 caller, qint64 target) const {
  const auto it = scans_.constFind(u"%1/%2"_s.arg(caller).arg(target));
  return it != scans_.constEnd() && state_.clock.now().isBefore(*it + std::chrono::seconds(kScanSeconds));
}

bool ContactsScanRoutes::isGuestIn(qint64 userId, qint64 workspaceId) const {
  const BackendMembership* m = state_.membership(userId, workspaceId);
  return m && isScanGuestStatus(m->status);
}

bool ContactsScanRoutes::isMemberIn(qint64 userId, qint64 workspaceId) const {
  const BackendMembership* m = state_.membership(userId, workspaceId);
  return m && !isScanGuestStatus(m->status);
}

std::optional<qint64> ContactsScanRoutes::sharedWorkspace(qint64 a, qint64 b) const {
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId == a && !isScanGuestStatus(m.status) && isMemberIn(b, m.workspaceId)) return m.workspaceId;
  }
  return std::nullopt;
}

std::optional<qint64> ContactsScanRoutes::homeWorkspace(qint64 userId) const {
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId == userId && !isScanGuestStatus(m.status)) return m.workspaceId;
  }
  return std::nullopt;
}

QString ContactsScanRoutes::workspaceName(qint64 workspaceId) const {
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.id == workspaceId) return w.name;
  }
  return QString();
}

BackendReply ContactsScanRoutes::resolve(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const QString text = jsonText(body, "token").value_or(QString());
  const auto it = tokens_.constFind(text);
  if (it == tokens_.constEnd()) return state_.fail(400, u"SCAN.TOKEN_INVALID"_s, u"Unknown scan token"_s);
  if (!state_.clock.now().isBefore(it->expiresAt))
    return state_.fail(410, u"SCAN.TOKEN_EXPIRED"_s, u"The scan token expired"_s);
  const qint64 target = it->userId;
  if (target == call.userId()) return state_.fail(400, u"SCAN.SELF"_s, u"That is your own code"_s);
  const BackendUser* user = state_.userById(target);
  if (!user) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
  scans_.insert(u"%1/%2"_s.arg(call.userId()).arg(target), state_.clock.now());

  // Two people share a workspace when both belong to it as more than guests; a guest of a church the caller
  // belongs to is connected through that church; anyone else is reached by joining their home church.
  const bool shared = sharedWorkspace(call.userId(), target).has_value();
  std::optional<qint64> guestOf;
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId == target && isScanGuestStatus(m.status) && isMemberIn(call.userId(), m.workspaceId)) {
      guestOf = m.workspaceId;
      break;
    }
  }
  std::optional<qint64> connectWorkspace;
  if (!shared) connectWorkspace = guestOf ? guestOf : homeWorkspace(target);
  Json data{{"userId", target},
            {"contactId", nullptr},
            {"username", scanTextOrNull(user->username)},
            {"firstName", wireText(user->firstName)},
            {"lastNameInitial", scanTextOrNull(user->lastName.left(1))},
            {"avatarUrl", user->avatarUrl.isEmpty() ? Json(nullptr) : wireText(user->avatarUrl)},
            {"sharedWorkspace", shared},
            {"guestOfCallerWorkspace", !shared && guestOf.has_value()}};
  data["connectWorkspaceId"] = connectWorkspace ? Json(*connectWorkspace) : Json(nullptr);
  data["connectWorkspaceName"] =
      connectWorkspace ? scanTextOrNull(workspaceName(*connectWorkspace)) : Json(nullptr);
  return state_.ok(data);
}

BackendReply ContactsScanRoutes::preview(const BackendCall& call) {
  const std::optional<qint64> target = call.queryInt(u"targetUserId"_s);
  const std::optional<qint64> workspaceId = call.queryInt(u"workspaceId"_s);
  if (!target || !workspaceId)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"targetUserId and workspaceId are required"_s);
  if (!scanned(call.userId(), *target))
    return state_.fail(409, u"SCAN.NOT_SCANNED"_s, u"Scan the code again"_s);
  const QString name = workspaceName(*workspaceId);
  if (name.isEmpty()) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  Json documents = Json::array();
  for (const BackendJoinDocument& d : joins_.documentsOf(*workspaceId)) {
    documents.push_back(Json{{"kind", wireText(d.kind)},
                             {"title", wireText(d.title)},
                             {"version", wireText(d.textVersion)},
                             {"hash", wireText(d.textHash())},
                             {"html", nullptr},
                             {"renderPath", scanTextOrNull(d.renderPath)},
                             {"required", d.required},
                             {"alreadySigned", joins_.hasSigned(call.userId(), d)}});
  }
  return state_.ok(Json{{"workspaceId", *workspaceId},
                        {"workspaceName", wireText(name)},
                        {"religious", true},
                        {"alreadyMember", state_.membership(call.userId(), *workspaceId) != nullptr},
                        {"documents", documents}});
}

BackendChat& ContactsScanRoutes::personalChat(qint64 a, qint64 b) {
  for (auto& [id, chat] : chats_.chats) {
    if (chat.type == u"PERSONAL" && !chat.savedSelf && chat.members.size() == 2 &&
        ChatStore::member(chat, a) && ChatStore::member(chat, b))
      return chat;
  }
  const foundation::DateTime now = state_.clock.now();
  BackendChat chat;
  chat.id = chats_.nextChatId++;
  chat.type = u"PERSONAL"_s;
  chat.createdAt = now;
  chat.members = {BackendChatMember{.userId = a, .role = u"MEMBER"_s, .joinedAt = now},
                  BackendChatMember{.userId = b, .role = u"MEMBER"_s, .joinedAt = now}};
  const qint64 id = chat.id;
  BackendChat& added = chats_.chats.emplace(id, std::move(chat)).first->second;
  for (qint64 member : {a, b}) {
    chats_.publishUser(member,
                       Json{{"event", "chat.created"}, {"chatId", id}, {"type", "PERSONAL"}, {"name", ""}});
  }
  return added;
}

BackendReply ContactsScanRoutes::join(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const std::optional<qint64> target = jsonInt(body, "targetUserId");
  const std::optional<qint64> workspaceId = jsonInt(body, "workspaceId");
  if (!target || !workspaceId)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"targetUserId and workspaceId are required"_s);
  if (!scanned(call.userId(), *target))
    return state_.fail(409, u"SCAN.NOT_SCANNED"_s, u"Scan the code again"_s);
  if (!state_.userById(*target)) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
  if (!isMemberIn(*target, *workspaceId))
    return state_.fail(404, u"PEER.NOT_FOUND"_s, u"That person is not in this church"_s);
  if (auto refusal = joins_.takeConsents(call.userId(), *workspaceId, body)) return *refusal;
  const BackendMembership& m = joins_.enroll(call.userId(), *workspaceId, u"GUEST"_s, u"Guest"_s);
  const QString status = m.status;
  BackendChat& chat = personalChat(call.userId(), *target);
  const qint64 chatId = chat.id;
  if (const std::optional<QString> message = jsonText(body, "message");
      message && !message->trimmed().isEmpty()) {
    BackendMessage sent;
    sent.senderId = call.userId();
    sent.content = *message;
    sent.sentAt = state_.clock.now();
    chats_.post(chat, std::move(sent));
  }
  return state_.ok(Json{{"chatId", chatId}, {"membershipStatus", wireText(status)}, {"message", nullptr}});
}

BackendReply ContactsScanRoutes::connect(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const std::optional<qint64> target = jsonInt(body, "targetUserId");
  const std::optional<qint64> workspaceId = jsonInt(body, "workspaceId");
  if (!target || !workspaceId)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"targetUserId and workspaceId are required"_s);
  if (!scanned(call.userId(), *target))
    return state_.fail(409, u"SCAN.NOT_SCANNED"_s, u"Scan the code again"_s);
  if (!homeWorkspace(call.userId()))
    return state_.fail(400, u"USER.NO_WORKSPACE"_s, u"Join a church first"_s);
  if (!isMemberIn(call.userId(), *workspaceId) || !isGuestIn(*target, *workspaceId))
    return state_.fail(404, u"PEER.NOT_FOUND"_s, u"That person is no guest of your church"_s);
  // The consent the caller was shown: the cross-church consent for this church, in either language.
  const QString name = workspaceName(*workspaceId);
  const QString version = jsonText(body, "consentVersion").value_or(QString());
  const QString hash = jsonText(body, "consentHash").value_or(QString());
  const QStringList accepted = {
      scanConsentHash(u"I agree to the processing of my data by "_s + name + u"."_s),
      scanConsentHash(u"Я согласен(а) на обработку моих данных церковью «"_s + name + u"»."_s)};
  if (version != u"1.0.0" || !accepted.contains(hash))
    return state_.fail(409, u"CONSENT.STALE_VERSION"_s, u"The consent text is not the current one"_s);
  connectConsents_.append(
      u"%1/%2/%3/%4/%5"_s.arg(call.userId()).arg(*target).arg(*workspaceId).arg(version, hash));
  const qint64 before = chats_.nextChatId;
  const qint64 chatId = personalChat(call.userId(), *target).id;
  return state_.ok(Json{{"chatId", chatId},
                        {"membershipStatus", chats_.nextChatId != before ? "CREATED" : "EXISTING"},
                        {"message", nullptr}});
}

}  // namespace halvoren::testing
