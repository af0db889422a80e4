#include "tests/support/backend/join_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QCryptographicHash>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

QString signatureKey(qint64 userId, qint64 workspaceId, const QString& kind, const QString& version) {
  return u"%1/%2/%3/%4"_s.arg(userId).arg(workspaceId).arg(kind, version);
}

bool isGuestJoinStatus(const QString& status) { return status == u"GUEST" || status == u"EXTERNAL_GUEST"; }

}  // namespace

QString BackendJoinDocument::textHash() const {
  const QByteArray text = (QString::number(workspaceId) + u'|' + kind + u'|' + textVersion).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

void JoinRoutes::load(const Json& seed) {
  for (const Json& d : seed.value("joinDocuments", Json::array())) {
    documents_.append(BackendJoinDocument{
        jsonInt(d, "workspaceId").value_or(0), jsonText(d, "kind").value_or(QString()),
        jsonText(d, "title").value_or(QString()), jsonBool(d, "required").value_or(false),
        jsonText(d, "textVersion").value_or(QString()), jsonText(d, "renderPath").value_or(QString())});
  }
  for (const Json& s : seed.value("signatures", Json::array())) {
    signatures_.insert(signatureKey(jsonInt(s, "userId").value_or(0), jsonInt(s, "workspaceId").value_or(0),
                                    jsonText(s, "kind").value_or(QString()),
                                    jsonText(s, "textVersion").value_or(QString())));
  }
  for (const Json& id : seed.value("guestWorkspaces", Json::array())) {
    if (id.is_number_integer()) guestWorkspaces_.insert(id.get<qint64>());
  }
}

const BackendWorkspace* JoinRoutes::workspaceBySlug(const QString& slug) const {
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug == slug) return &w;
  }
  return nullptr;
}

bool JoinRoutes::setTakesGuests(const QString& slug, bool takesGuests) {
  const BackendWorkspace* workspace = workspaceBySlug(slug);
  if (!workspace) return false;
  if (takesGuests) {
    guestWorkspaces_.insert(workspace->id);
  } else {
    guestWorkspaces_.remove(workspace->id);
  }
  return true;
}

QList<BackendJoinDocument> JoinRoutes::documentsOf(qint64 workspaceId) const {
  QList<BackendJoinDocument> list;
  for (const BackendJoinDocument& d : documents_) {
    if (d.workspaceId == workspaceId) list.append(d);
  }
  return list;
}

bool JoinRoutes::hasSigned(qint64 userId, const BackendJoinDocument& d) const {
  return signatures_.contains(signatureKey(userId, d.workspaceId, d.kind, d.textVersion));
}

std::optional<BackendReply> JoinRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/public/workspaces/"_s;
  static const QString suffix = u"/join-documents"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix) || !request.path.endsWith(suffix)) {
    return std::nullopt;
  }
  const QString slug = request.path.mid(prefix.size(), request.path.size() - prefix.size() - suffix.size());
  if (slug.isEmpty() || slug.contains(u'/')) return std::nullopt;
  return documents(slug, std::nullopt);
}

std::optional<BackendReply> JoinRoutes::route(const BackendCall& call) {
  if (auto a = call.match("GET", "workspaces/*/join-preview")) return documents(a->text(0), call.userId());
  if (auto a = call.match("POST", "workspaces/*/join")) return join(call, a->text(0));
  return std::nullopt;
}

BackendReply JoinRoutes::documents(const QString& slug, std::optional<qint64> viewer) {
  const BackendWorkspace* workspace = workspaceBySlug(slug);
  if (!workspace) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  Json list = Json::array();
  for (const BackendJoinDocument& d : documentsOf(workspace->id)) {
    Json item{{"kind", wireText(d.kind)},
              {"title", wireText(d.title)},
              {"required", d.required},
              {"textVersion", wireText(d.textVersion)},
              {"textHash", wireText(d.textHash())},
              {"renderPath", wireText(d.renderPath)}};
    if (viewer) item["alreadySigned"] = hasSigned(*viewer, d);
    list.push_back(item);
  }
  return state_.ok(Json{{"documents", list}});
}

std::optional<BackendReply> JoinRoutes::takeConsents(qint64 userId, qint64 workspaceId, const Json& body) {
  QHash<QString, std::pair<QString, QString>> sent;  // kind → (version, hash)
  const auto consents = body.find("consents");
  if (consents != body.end() && consents->is_array()) {
    for (const Json& c : *consents) {
      if (!c.is_object()) continue;
      sent.insert(jsonText(c, "kind").value_or(QString()), {jsonText(c, "consentVersion").value_or(QString()),
                                                            jsonText(c, "consentHash").value_or(QString())});
    }
  }
  const QList<BackendJoinDocument> docs = documentsOf(workspaceId);
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    const auto doc = std::find_if(docs.begin(), docs.end(),
                                  [&](const BackendJoinDocument& d) { return d.kind == it.key(); });
    if (doc == docs.end()) continue;  // a document this workspace does not ask for is ignored
    if (it->first != doc->textVersion || it->second != doc->textHash()) {
      return state_.fail(409, u"CONSENT.STALE_VERSION"_s, u"The document has a newer version"_s);
    }
  }
  for (const BackendJoinDocument& d : docs) {
    if (d.required && !sent.contains(d.kind) && !hasSigned(userId, d)) {
      return state_.fail(409, u"CONSENT.SET_INCOMPLETE"_s, u"A required consent is missing"_s);
    }
  }
  for (const BackendJoinDocument& d : docs) {
    if (sent.contains(d.kind)) signatures_.insert(signatureKey(userId, workspaceId, d.kind, d.textVersion));
  }
  return std::nullopt;
}

const BackendMembership& JoinRoutes::enroll(qint64 userId, qint64 workspaceId, const QString& status,
                                            const QString& role) {
  for (BackendMembership& m : state_.memberships) {
    if (m.userId != userId || m.workspaceId != workspaceId) continue;
    if (isGuestJoinStatus(m.status) && !isGuestJoinStatus(status)) {
      m.status = status;
      m.role = role;
    }
    return m;
  }
  state_.memberships.append(BackendMembership{userId, workspaceId, status, role});
  for (BackendWorkspace& w : state_.workspaces) {
    if (w.id == workspaceId) ++w.memberCount;
  }
  return state_.memberships.last();
}

BackendReply JoinRoutes::join(const BackendCall& call, const QString& slug) {
  const BackendWorkspace* workspace = workspaceBySlug(slug);
  if (!workspace) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  if (!guestWorkspaces_.contains(workspace->id)) {
    return state_.fail(403, u"WORKSPACE.NOT_PUBLIC"_s, u"This church does not take guests"_s);
  }
  const qint64 workspaceId = workspace->id;
  const QString workspaceSlug = workspace->slug;
  const Json body = call.body().value_or(Json::object());
  if (auto refusal = takeConsents(call.userId(), workspaceId, body)) return *refusal;
  const BackendMembership& m = enroll(call.userId(), workspaceId, u"GUEST"_s, u"Guest"_s);
  return state_.ok(Json{{"workspaceId", workspaceId},
                        {"slug", wireText(workspaceSlug)},
                        {"membershipStatus", wireText(m.status)},
                        {"joinedAt", wireTime(state_.clock.now())}});
}

}  // namespace halvoren::testing
