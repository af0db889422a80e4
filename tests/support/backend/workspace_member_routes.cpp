#include "tests/support/backend/workspace_member_routes.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

const QSet<QString> kStatuses{u"ORG_ADMIN"_s,   u"ORG_STAFF"_s, u"MEMBER"_s,        u"ATTENDEE"_s,
                              u"PARTICIPANT"_s, u"GUEST"_s,     u"EXTERNAL_GUEST"_s};

bool isGuest(const QString& status) { return status == u"GUEST"_s || status == u"EXTERNAL_GUEST"_s; }

QString lowerJoined(const BackendUser& user, const std::optional<QString>& title) {
  return (user.firstName + u' ' + user.lastName + u' ' + user.username + u' ' + user.phone + u' ' +
          title.value_or(QString()))
      .toLower();
}

}  // namespace

void WorkspaceMemberRoutes::setDetails(qint64 workspaceId, qint64 userId, BackendMemberDetails details) {
  details_.insert(key(workspaceId, userId), std::move(details));
}

void WorkspaceMemberRoutes::grantRole(qint64 workspaceId, qint64 userId, qint64 roleId) {
  const BackendMembership* m = state_.membership(userId, workspaceId);
  if (!m) return;
  BackendMemberDetails d = detailsOf(*m);
  if (!d.additionalRoleIds.contains(roleId)) d.additionalRoleIds.append(roleId);
  setDetails(workspaceId, userId, d);
}

const BackendRole* WorkspaceMemberRoutes::role(qint64 workspaceId, qint64 roleId) const {
  for (const BackendRole& r : roles_) {
    if (r.workspaceId == workspaceId && r.id == roleId) return &r;
  }
  return nullptr;
}

const BackendRole* WorkspaceMemberRoutes::systemRole(qint64 workspaceId, const QString& name) const {
  for (const BackendRole& r : roles_) {
    if (r.workspaceId == workspaceId && r.system && r.name == name) return &r;
  }
  return nullptr;
}

BackendMemberDetails WorkspaceMemberRoutes::detailsOf(const BackendMembership& m) const {
  if (auto it = details_.constFind(key(m.workspaceId, m.userId)); it != details_.constEnd()) return *it;
  BackendMemberDetails d;
  const BackendRole* base = systemRole(m.workspaceId, isGuest(m.status) ? u"Guest"_s : u"Member"_s);
  d.roleId = base ? base->id : 0;
  d.joinedAt = DateTime::utc(2024, 1, 1);
  return d;
}

BackendMembership* WorkspaceMemberRoutes::membershipOf(qint64 workspaceId, qint64 userId) {
  for (BackendMembership& m : state_.memberships) {
    if (m.workspaceId == workspaceId && m.userId == userId) return &m;
  }
  return nullptr;
}

QStringList WorkspaceMemberRoutes::permissionsOf(qint64 userId, qint64 workspaceId) const {
  const BackendMembership* m = state_.membership(userId, workspaceId);
  if (!m) return {};
  const BackendMemberDetails d = detailsOf(*m);
  QStringList codes;
  QList<qint64> ids = d.additionalRoleIds;
  ids.prepend(d.roleId);
  for (qint64 id : ids) {
    if (const BackendRole* r = role(workspaceId, id)) {
      for (const QString& code : r->permissions) {
        if (!codes.contains(code)) codes.append(code);
      }
    }
  }
  return codes;
}

Json WorkspaceMemberRoutes::roleJson(const BackendRole& r) const {
  Json codes = Json::array();
  for (const QString& code : r.permissions) codes.push_back(wireText(code));
  qint64 count = 0;
  for (const BackendMembership& m : state_.memberships) {
    if (m.workspaceId != r.workspaceId) continue;
    const BackendMemberDetails d = detailsOf(m);
    if (d.roleId == r.id || d.additionalRoleIds.contains(r.id)) ++count;
  }
  return Json{{"id", r.id},           {"name", wireText(r.name)},
              {"system", r.system},   {"permissionCodes", codes},
              {"memberCount", count}, {"createdAt", wireTime(DateTime::utc(2015, 1, 1))}};
}

Json WorkspaceMemberRoutes::memberJson(const BackendMembership& m) const {
  const BackendUser* user = state_.userById(m.userId);
  const BackendMemberDetails d = detailsOf(m);
  Json out = Json::object();
  out["userId"] = m.userId;
  out["firstName"] = wireText(user ? user->firstName : QString());
  if (user && !user->lastName.isEmpty()) out["lastName"] = wireText(user->lastName);
  if (user && !user->username.isEmpty()) out["username"] = wireText(user->username);
  if (user && !user->phone.isEmpty()) out["phone"] = wireText(user->phone);
  if (user && !user->avatarUrl.isEmpty()) out["avatarUrl"] = wireText(user->avatarUrl);
  out["status"] = wireText(m.status);
  if (d.displayTitle) out["displayTitle"] = wireText(*d.displayTitle);
  if (d.memberSince) out["memberSince"] = wireTime(*d.memberSince);
  const BackendRole* base = role(m.workspaceId, d.roleId);
  out["role"] =
      base ? roleJson(*base) : Json{{"id", d.roleId},   {"name", wireText(m.role)},
                                    {"system", false},  {"permissionCodes", Json::array()},
                                    {"memberCount", 0}, {"createdAt", wireTime(DateTime::utc(2015, 1, 1))}};
  out["joinedAt"] = wireTime(d.joinedAt);
  Json additional = Json::array();
  for (qint64 id : d.additionalRoleIds) {
    if (const BackendRole* r = role(m.workspaceId, id)) additional.push_back(roleJson(*r));
  }
  out["additionalRoles"] = additional;
  return out;
}

std::optional<BackendReply> WorkspaceMemberRoutes::route(const BackendCall& call) {
  if (call.match("GET", "workspace/members")) return list(call);
  if (call.match("GET", "workspace/roles")) return roles(call);
  if (call.match("GET", "workspace/me/permissions")) return myPermissions(call);
  if (auto a = call.match("PATCH", "workspace/members/#")) return changeRoles(call, a->id(0));
  if (auto a = call.match("PATCH", "workspace/members/#/status")) return changeStatus(call, a->id(0));
  return std::nullopt;
}

BackendReply WorkspaceMemberRoutes::list(const BackendCall& call) {
  const std::optional<qint64> size = call.queryInt(u"size"_s);
  const qint64 page = call.queryInt(u"page"_s).value_or(0);
  if (!size || *size <= 0 || page < 0)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"page and size are required"_s);
  if (!state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"Not a member of the workspace"_s);
  QSet<QString> statuses;
  for (const QString& value : call.queryAll(u"status"_s)) {
    for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) statuses.insert(part.trimmed());
  }
  const QString needle = call.query(u"search"_s).value_or(QString()).trimmed().toLower();
  QList<const BackendMembership*> hits;
  for (const BackendMembership& m : state_.memberships) {
    if (m.workspaceId != call.workspaceId()) continue;
    if (!statuses.isEmpty() && !statuses.contains(m.status)) continue;
    const BackendUser* user = state_.userById(m.userId);
    if (!needle.isEmpty() && (!user || !lowerJoined(*user, detailsOf(m).displayTitle).contains(needle)))
      continue;
    hits.append(&m);
  }
  const auto sortKey = [this](const BackendMembership* m) {
    const BackendUser* u = state_.userById(m->userId);
    return std::make_tuple(u ? u->firstName.toLower() : QString(), u ? u->lastName.toLower() : QString(),
                           m->userId);
  };
  std::sort(hits.begin(), hits.end(),
            [&](const BackendMembership* a, const BackendMembership* b) { return sortKey(a) < sortKey(b); });
  Json items = Json::array();
  for (qint64 i = page * *size; i < qint64(hits.size()) && i < (page + 1) * *size; ++i)
    items.push_back(memberJson(*hits[i]));
  return state_.numberedPage(items, page, *size, hits.size());
}

BackendReply WorkspaceMemberRoutes::roles(const BackendCall& call) {
  if (!state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"Not a member of the workspace"_s);
  Json items = Json::array();
  for (const BackendRole& r : roles_) {
    if (r.workspaceId == call.workspaceId()) items.push_back(roleJson(r));
  }
  return state_.ok(items);
}

BackendReply WorkspaceMemberRoutes::changeRoles(const BackendCall& call, qint64 userId) {
  if (!permissionsOf(call.userId(), call.workspaceId()).contains(u"workspace:role:manage"_s))
    return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"You may not change roles"_s);
  BackendMembership* m = membershipOf(call.workspaceId(), userId);
  if (!m) return state_.fail(404, u"WORKSPACE.MEMBER_NOT_FOUND"_s, u"No such member"_s);
  const Json body = call.body().value_or(Json::object());
  BackendMemberDetails d = detailsOf(*m);
  if (const auto roleId = jsonInt(body, "roleId")) {
    const BackendRole* r = role(call.workspaceId(), *roleId);
    if (!r) return state_.fail(400, u"WORKSPACE.ROLE_NOT_FOUND"_s, u"No such role"_s);
    d.roleId = *roleId;
    m->role = r->name;
  }
  if (const auto extra = jsonIntList(body, "additionalRoleIds")) {
    for (qint64 id : *extra) {
      if (!role(call.workspaceId(), id))
        return state_.fail(400, u"WORKSPACE.ROLE_NOT_FOUND"_s, u"No such role"_s);
    }
    d.additionalRoleIds = *extra;
  }
  setDetails(call.workspaceId(), userId, d);
  return state_.ok(memberJson(*m));
}

BackendReply WorkspaceMemberRoutes::changeStatus(const BackendCall& call, qint64 userId) {
  if (!permissionsOf(call.userId(), call.workspaceId()).contains(u"workspace:status:change"_s))
    return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"You may not change statuses"_s);
  if (userId == call.userId())
    return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"You can't change your own status"_s);
  BackendMembership* m = membershipOf(call.workspaceId(), userId);
  if (!m) return state_.fail(404, u"WORKSPACE.MEMBER_NOT_FOUND"_s, u"No such member"_s);
  const Json body = call.body().value_or(Json::object());
  const QString status = jsonText(body, "status").value_or(QString());
  if (!kStatuses.contains(status))
    return state_.fail(400, u"WORKSPACE.INVALID_MEMBERSHIP_STATUS"_s, u"Unknown membership status"_s);
  BackendMemberDetails d = detailsOf(*m);
  const BackendRole* base = role(call.workspaceId(), d.roleId);
  if (base && base->system && base->name == u"Owner"_s)
    return state_.fail(409, u"WORKSPACE.OWNER_STATUS_IMMUTABLE"_s, u"The owner's status can't be changed"_s);
  m->status = status;
  if (const auto since = jsonText(body, "memberSince")) d.memberSince = DateTime::tryParse(*since);
  if (const auto title = jsonText(body, "displayTitle")) d.displayTitle = *title;
  setDetails(call.workspaceId(), userId, d);
  return state_.ok(memberJson(*m));
}

BackendReply WorkspaceMemberRoutes::myPermissions(const BackendCall& call) {
  const BackendMembership* m = state_.membership(call.userId(), call.workspaceId());
  if (!m) return state_.fail(403, u"WORKSPACE.PERMISSION_DENIED"_s, u"Not a member of the workspace"_s);
  Json codes = Json::array();
  for (const QString& code : permissionsOf(call.userId(), call.workspaceId()))
    codes.push_back(wireText(code));
  Json modules = Json::array();
  for (const BackendModuleAccess& module : modules_) {
    if (module.workspaceId == call.workspaceId())
      modules.push_back(Json{{"module", wireText(module.module)}, {"access", wireText(module.access)}});
  }
  return state_.ok(
      Json{{"permissions", codes}, {"membershipStatus", wireText(m->status)}, {"modules", modules}});
}

bool loadMemberDemoSeed(BackendState& state, WorkspaceMemberRoutes& routes) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_members.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_members.json: %s\n", e.what());
    return false;
  }
  for (const Json& user : data.value("users", Json::array())) {
    const qint64 id = jsonInt(user, "id").value_or(0);
    if (state.userById(id)) continue;
    state.users.append(BackendUser{
        id, jsonText(user, "phone").value_or(QString()), jsonText(user, "username").value_or(QString()),
        jsonText(user, "firstName").value_or(QString()), jsonText(user, "lastName").value_or(QString())});
  }
  for (const Json& r : data.value("roles", Json::array())) {
    QStringList codes;
    for (const Json& code : r.value("permissions", Json::array())) {
      if (code.is_string()) codes.append(QString::fromStdString(code.get<std::string>()));
    }
    routes.addRole(BackendRole{jsonInt(r, "workspaceId").value_or(0), jsonInt(r, "id").value_or(0),
                               jsonText(r, "name").value_or(QString()), jsonBool(r, "system").value_or(false),
                               codes});
  }
  for (const Json& m : data.value("memberships", Json::array())) {
    const qint64 userId = jsonInt(m, "userId").value_or(0);
    const qint64 workspaceId = jsonInt(m, "workspaceId").value_or(0);
    if (!state.membership(userId, workspaceId)) {
      state.memberships.append(BackendMembership{userId, workspaceId,
                                                 jsonText(m, "status").value_or(QString()),
                                                 jsonText(m, "role").value_or(QString())});
    }
    BackendMemberDetails d;
    d.roleId = jsonInt(m, "roleId").value_or(0);
    d.additionalRoleIds = jsonIntList(m, "additionalRoleIds").value_or(QList<qint64>());
    d.displayTitle = jsonText(m, "displayTitle");
    d.joinedAt =
        DateTime::tryParse(jsonText(m, "joinedAt").value_or(QString())).value_or(DateTime::utc(2024, 1, 1));
    if (const auto since = jsonText(m, "memberSince")) d.memberSince = DateTime::tryParse(*since);
    routes.setDetails(workspaceId, userId, d);
  }
  for (const Json& module : data.value("modules", Json::array())) {
    routes.addModule(BackendModuleAccess{jsonInt(module, "workspaceId").value_or(0),
                                         jsonText(module, "module").value_or(QString()),
                                         jsonText(module, "access").value_or(QString())});
  }
  for (BackendWorkspace& w : state.workspaces) {
    w.memberCount =
        static_cast<int>(std::count_if(state.memberships.begin(), state.memberships.end(),
                                       [&w](const BackendMembership& m) { return m.workspaceId == w.id; }));
  }
  return true;
}

}  // namespace halvoren::testing
