#include "tests/support/backend/contacts_picker_routes.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kDefaultCount = 10;
constexpr int kMaxCount = 20;

struct Metro {
  const char* name;
  const char* line;
  double distanceKm;
};

struct Street {
  const char* value;
  const char* fiasId;
  const char* postalCode;
  const char* region;
  const char* city;
  const char* street;
  const char* house;
  double lat;
  double lng;
  std::initializer_list<Metro> metro;
};

const Street kStreets[] = {
    {"г Москва, ул Тверская, д 1",
     "8b5f3d1a-0001-4c1e-9a11-000000000001",
     "125009",
     "Москва",
     "Москва",
     "Тверская",
     "1",
     55.7575,
     37.6136,
     {{"Охотный ряд", "Сокольническая", 0.3}, {"Театральная", "Замоскворецкая", 0.5}}},
    {"г Москва, ул Тверская, д 7",
     "8b5f3d1a-0001-4c1e-9a11-000000000002",
     "125009",
     "Москва",
     "Москва",
     "Тверская",
     "7",
     55.7609,
     37.6105,
     {{"Тверская", "Замоскворецкая", 0.4}}},
    {"г Москва, ул Арбат, д 10",
     "8b5f3d1a-0001-4c1e-9a11-000000000003",
     "119002",
     "Москва",
     "Москва",
     "Арбат",
     "10",
     55.7512,
     37.5966,
     {{"Арбатская", "Арбатско-Покровская", 0.4}}},
    {"г Москва, ул Ленинская Слобода, д 19",
     "8b5f3d1a-0001-4c1e-9a11-000000000004",
     "115280",
     "Москва",
     "Москва",
     "Ленинская Слобода",
     "19",
     55.7101,
     37.6540,
     {{"Автозаводская", "Замоскворецкая", 0.8}}},
    {"г Москва, ул Щёлковское шоссе, д 3",
     "8b5f3d1a-0001-4c1e-9a11-000000000005",
     "105122",
     "Москва",
     "Москва",
     "Щёлковское шоссе",
     "3",
     55.8105,
     37.7990,
     {{"Щёлковская", "Арбатско-Покровская", 0.2}}},
    {"г Санкт-Петербург, Невский пр-кт, д 28",
     "8b5f3d1a-0001-4c1e-9a11-000000000006",
     "191186",
     "Санкт-Петербург",
     "Санкт-Петербург",
     "Невский",
     "28",
     59.9357,
     30.3259,
     {{"Невский проспект", "Московско-Петроградская", 0.1}}},
    {"Московская обл, г Химки, ул Молодёжная, д 4",
     "8b5f3d1a-0001-4c1e-9a11-000000000007",
     "141400",
     "Московская",
     "Химки",
     "Молодёжная",
     "4",
     55.8887,
     37.4302,
     {}},
    {"London, Baker Street, 221B",
     nullptr,
     "NW1 6XE",
     "Greater London",
     "London",
     "Baker Street",
     "221B",
     51.5237,
     -0.1585,
     {{"Baker Street", "Bakerloo", 0.2}}},
    {"London, Abbey Road, 3",
     nullptr,
     "NW8 9AY",
     "Greater London",
     "London",
     "Abbey Road",
     "3",
     51.5320,
     -0.1779,
     {{"St. John's Wood", "Jubilee", 0.6}}},
    {"Church Street, 12", nullptr, nullptr, nullptr, nullptr, "Church Street", "12", 0, 0, {}},
};

QString folded(const QString& text) {
  QString out = text.toCaseFolded();
  out.replace(u'ё', u'е');
  return out;
}

Json wireOf(const Street& s) {
  Json out{
      {"value", s.value}, {"city", s.city ? Json(s.city) : Json()}, {"street", s.street}, {"house", s.house}};
  if (s.city == nullptr) out.erase("city");
  if (s.lat != 0 || s.lng != 0) {
    out["lat"] = s.lat;
    out["lng"] = s.lng;
    out["qcGeo"] = 0;
  }
  if (s.fiasId) out["fiasId"] = s.fiasId;
  if (s.postalCode) out["postalCode"] = s.postalCode;
  if (s.region) out["region"] = s.region;
  if (s.metro.size() > 0) {
    Json metro = Json::array();
    for (const Metro& m : s.metro)
      metro.push_back({{"name", m.name}, {"line", m.line}, {"distanceKm", m.distanceKm}});
    out["metro"] = metro;
  }
  return out;
}

}  // namespace

Json ContactsPickerRoutes::suggestAddresses(const QString& query, int count) {
  const QStringList words = folded(query).split(u' ', Qt::SkipEmptyParts);
  Json found = Json::array();
  for (const Street& s : kStreets) {
    if (int(found.size()) >= count) break;
    const QString text = folded(QString::fromUtf8(s.value));
    const bool all =
        std::all_of(words.cbegin(), words.cend(), [&text](const QString& w) { return text.contains(w); });
    if (all) found.push_back(wireOf(s));
  }
  return found;
}

std::optional<BackendReply> ContactsPickerRoutes::route(const BackendCall& call) {
  if (!call.match("POST", "dadata/suggest/address")) return std::nullopt;
  const std::optional<Json> body = call.body();
  const QString query = body ? jsonText(*body, "query").value_or(QString()).trimmed() : QString();
  if (query.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"query is required"_s);
  const int count = int(std::clamp<qint64>(
      body ? jsonInt(*body, "count").value_or(kDefaultCount) : kDefaultCount, 1, kMaxCount));
  return state_.ok(Json{{"suggestions", suggestAddresses(query, count)}});
}

}  // namespace halvoren::testing
