#include "tests/support/backend/contacts_forms_routes.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

bool familyPhoneOk(const QString& phone) {
  static const QRegularExpression e164(u"^\\+[1-9]\\d{6,14}$"_s);
  return e164.match(phone).hasMatch();
}

// The date of an ISO date or date-time text, as the calendar date it names.
std::optional<QString> familyDateOf(const QString& text) {
  static const QRegularExpression date(u"^(\\d{4}-\\d{2}-\\d{2})"_s);
  const QRegularExpressionMatch m = date.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1);
}

}  // namespace

FamilyRoutes::Family& FamilyRoutes::familyOf(qint64 userId, qint64 workspaceId) {
  const QPair<qint64, qint64> key(userId, workspaceId);
  auto it = families_.find(key);
  if (it != families_.end()) return *it;
  Family family;
  family.familyId = state_.nextSerial();
  family.selfPersonId = ++nextPersonId_;
  Json self{{"personId", family.selfPersonId},
            {"role", "HEAD"},
            {"hasAccount", true},
            {"isSelf", true},
            {"editableByMe", false}};
  if (const BackendUser* user = state_.userById(userId)) {
    if (!user->firstName.isEmpty()) self["firstName"] = wireText(user->firstName);
    if (!user->lastName.isEmpty()) self["lastName"] = wireText(user->lastName);
    if (!user->phone.isEmpty()) self["phone"] = wireText(user->phone);
    family.familyName = user->lastName;
  }
  family.members.push_back(self);
  return *families_.insert(key, family);
}

Json FamilyRoutes::wire(const Family& family) const {
  Json out{{"familyId", family.familyId}, {"selfPersonId", family.selfPersonId}, {"members", family.members}};
  if (!family.familyName.isEmpty()) out["familyName"] = wireText(family.familyName);
  return out;
}

qint64 FamilyRoutes::addMember(qint64 userId, qint64 workspaceId, Json member) {
  Family& family = familyOf(userId, workspaceId);
  const qint64 id = ++nextPersonId_;
  member["personId"] = id;
  for (const char* flag : {"hasAccount", "isSelf", "editableByMe"}) {
    if (!member.contains(flag)) member[flag] = false;
  }
  family.members.push_back(std::move(member));
  return id;
}

Json FamilyRoutes::inspect(qint64 userId, qint64 workspaceId) { return wire(familyOf(userId, workspaceId)); }

std::optional<BackendReply> FamilyRoutes::checkChild(const Json& body, bool adding) const {
  if (adding || body.contains("firstName")) {
    if (jsonText(body, "firstName").value_or(QString()).trimmed().isEmpty())
      return state_.fail(400, u"REQUEST.INVALID"_s, u"firstName is required"_s);
  }
  if (const auto sex = jsonText(body, "sex"); sex && *sex != u"MALE" && *sex != u"FEMALE")
    return state_.fail(400, u"REQUEST.INVALID"_s, u"sex must be MALE or FEMALE"_s);
  if (const auto phone = jsonText(body, "phone");
      phone && !phone->trimmed().isEmpty() && !familyPhoneOk(*phone))
    return state_.fail(400, u"PEOPLE.PHONE_INVALID"_s, u"The phone must be in international form"_s);
  if (const auto birth = jsonText(body, "birthDate"); birth && !familyDateOf(*birth))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"birthDate is not a date"_s);
  return std::nullopt;
}

void FamilyRoutes::applyChild(Json& member, const Json& body) const {
  // A key sent empty or null clears the field; an absent key leaves it.
  for (const char* field : {"firstName", "lastName", "middleName", "sex", "phone", "relationship"}) {
    if (!body.contains(field)) continue;
    const QString value = jsonText(body, field).value_or(QString()).trimmed();
    if (value.isEmpty())
      member.erase(field);
    else
      member[field] = wireText(value);
  }
  if (const auto birth = jsonText(body, "birthDate")) member["birthDate"] = wireText(*familyDateOf(*birth));
}

std::optional<BackendReply> FamilyRoutes::route(const BackendCall& call) {
  const bool familyCall = call.match("GET", "me/family") || call.match("POST", "me/family/children") ||
                          call.match("PATCH", "me/family/children/#") ||
                          call.match("DELETE", "me/family/children/#");
  if (!familyCall) return std::nullopt;
  if (call.workspaceId() == 0)
    return state_.fail(400, u"WORKSPACE.NOT_SELECTED"_s, u"No workspace is selected"_s);
  Family& family = familyOf(call.userId(), call.workspaceId());
  if (call.match("GET", "me/family")) return state_.ok(wire(family));
  const Json body = call.body().value_or(Json::object());
  if (call.match("POST", "me/family/children")) {
    if (auto refusal = checkChild(body, true)) return refusal;
    Json child{{"role", "CHILD"}, {"hasAccount", false}, {"isSelf", false}, {"editableByMe", true}};
    applyChild(child, body);
    addMember(call.userId(), call.workspaceId(), child);
    return state_.ok(wire(family));
  }
  const std::optional<RouteArgs> args = call.match("PATCH", "me/family/children/#")
                                            ? call.match("PATCH", "me/family/children/#")
                                            : call.match("DELETE", "me/family/children/#");
  const qint64 personId = args->id(0);
  auto found = std::find_if(family.members.begin(), family.members.end(),
                            [personId](const Json& m) { return m.value("personId", qint64(0)) == personId; });
  if (found == family.members.end())
    return state_.fail(404, u"PEOPLE.PERSON_NOT_FOUND"_s, u"No such member of your family"_s);
  if (!found->value("editableByMe", false))
    return state_.fail(403, u"PEOPLE.CHILD_NOT_EDITABLE"_s,
                       u"Only the family's head can change this child"_s);
  if (call.match("DELETE", "me/family/children/#")) {
    family.members.erase(found);
    return state_.ok(wire(family));
  }
  if (auto refusal = checkChild(body, false)) return refusal;
  applyChild(*found, body);
  return state_.ok(wire(family));
}

bool loadFamilyDemoSeed(FamilyRoutes& routes) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_family.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_family.json: %s\n", e.what());
    return false;
  }
  for (const Json& family : data.value("families", Json::array())) {
    const qint64 user = jsonInt(family, "userId").value_or(0);
    const qint64 workspace = jsonInt(family, "workspaceId").value_or(0);
    for (const Json& member : family.value("members", Json::array()))
      routes.addMember(user, workspace, member);
  }
  return true;
}

}  // namespace halvoren::testing
