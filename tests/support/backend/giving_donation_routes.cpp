#include "tests/support/backend/giving_donation_routes.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

const QString kGivingPublicPrefix = u"/api/v1/public/workspaces/"_s;

QString givingText(const Json& object, const char* key) { return jsonText(object, key).value_or(QString()); }

}  // namespace

void GivingDonationRoutes::load(const Json& seed) {
  for (const Json& entry : seed.value("donationBlocks", Json::array())) {
    if (!entry.is_object() || !entry.contains("block")) continue;
    blocks_.insert(givingText(entry, "workspaceSlug"), entry["block"]);
  }
}

std::optional<BackendReply> GivingDonationRoutes::publicRoute(const BackendRequest& request) {
  if (request.method != u"GET" || !request.path.startsWith(kGivingPublicPrefix)) return std::nullopt;
  const QStringList parts = request.path.mid(kGivingPublicPrefix.size()).split(u'/');
  if (parts.size() == 2 && parts[1] == u"donation"_s) return block(parts[0]);
  if (parts.size() == 3 && parts[1] == u"donation"_s && parts[2] == u"qr"_s)
    return qr(parts[0], request.query, false);
  return std::nullopt;
}

std::optional<BackendReply> GivingDonationRoutes::route(const BackendCall& call) {
  std::optional<RouteArgs> args = call.match("GET", "workspaces/*/donation");
  const bool isQr = !args && (args = call.match("GET", "workspaces/*/donation/qr"));
  if (!args) return std::nullopt;
  const QString slug = args->text(0);
  bool member = false;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug == slug && state_.membership(call.userId(), w.id)) member = true;
  }
  if (!member) return state_.fail(403, u"WORKSPACE.FORBIDDEN"_s, u"Not a member of this workspace"_s);
  if (isQr) return qr(slug, call.request().query, true);
  return block(slug);
}

BackendReply GivingDonationRoutes::block(const QString& slug) {
  const auto it = blocks_.constFind(slug);
  if (it == blocks_.constEnd()) return state_.fail(404, u"DONATION.NOT_FOUND"_s, u"No donation block"_s);
  return state_.ok(*it);
}

BackendReply GivingDonationRoutes::qr(const QString& slug, const QString& queryText, bool member) {
  const QUrlQuery query(queryText);
  const auto it = blocks_.constFind(slug);
  if (it == blocks_.constEnd()) return state_.fail(404, u"DONATION.NOT_FOUND"_s, u"No donation block"_s);
  const auto number = [&query](const QString& key, bool* bad) -> std::optional<qint64> {
    if (!query.hasQueryItem(key)) return std::nullopt;
    bool ok = false;
    const qint64 value = query.queryItemValue(key).toLongLong(&ok);
    if (!ok || value < 0) *bad = true;
    return value;
  };
  bool bad = false;
  const std::optional<qint64> purposeId = number(u"purposeId"_s, &bad);
  const std::optional<qint64> methodId = number(u"methodId"_s, &bad);
  const std::optional<qint64> amount = number(u"amount"_s, &bad);
  if (bad)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"purposeId, methodId and amount are whole numbers"_s);
  // References into the stored block: value() would hand out copies that die with the statement.
  static const Json kGivingNone = Json::array();
  const Json& methods = it->contains("methods") ? it->at("methods") : kGivingNone;
  const Json& purposes = it->contains("purposes") ? it->at("purposes") : kGivingNone;
  const Json* method = nullptr;
  for (const Json& m : methods) {
    if (!m.contains("bankRequisites")) continue;
    if (methodId ? jsonInt(m, "id") == methodId : method == nullptr) method = &m;
  }
  if (!method) return state_.fail(404, u"DONATION.METHOD_NOT_FOUND"_s, u"No such way to give by transfer"_s);
  const Json* purpose = nullptr;
  if (purposeId) {
    for (const Json& p : purposes) {
      if (jsonInt(p, "id") == purposeId) purpose = &p;
    }
    if (!purpose) return state_.fail(404, u"DONATION.PURPOSE_NOT_FOUND"_s, u"No such purpose"_s);
  }
  Json data{{"payload", foundation::toJson(qrPayload(*method, purpose, amount))},
            {"methodId", jsonInt(*method, "id").value_or(0)}};
  if (purposeId) data["purposeId"] = *purposeId;
  if (amount) data["amount"] = *amount;
  served_.push_back(Json{{"slug", foundation::toJson(slug)},
                         {"member", member},
                         {"query", foundation::toJson(queryText)},
                         {"payload", data["payload"]}});
  return state_.ok(data);
}

QString GivingDonationRoutes::qrPayload(const Json& method, const Json* purpose,
                                        std::optional<qint64> amountKopecks) {
  const Json& r = method.at("bankRequisites");
  QStringList fields{u"ST00012"_s,
                     u"Name="_s + givingText(r, "payeeName"),
                     u"PersonalAcc="_s + givingText(r, "personalAcc"),
                     u"BankName="_s + givingText(r, "bankName"),
                     u"BIC="_s + givingText(r, "bic"),
                     u"CorrespAcc="_s + givingText(r, "correspAcc"),
                     u"PayeeINN="_s + givingText(r, "inn")};
  if (const std::optional<QString> kpp = jsonText(r, "kpp"); kpp && !kpp->isEmpty())
    fields.append(u"KPP="_s + *kpp);
  if (purpose) fields.append(u"Purpose="_s + givingText(*purpose, "purposeText"));
  if (amountKopecks) fields.append(u"Sum="_s + QString::number(*amountKopecks));
  return fields.join(u'|');
}

bool loadGivingDemoSeed(GivingDonationRoutes& donations) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_giving.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[test-backend] cannot read demo_giving.json\n");
    return false;
  }
  try {
    donations.load(foundation::parseJson(file.readAll()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_giving.json: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace halvoren::testing
