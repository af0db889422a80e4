#include "tests/support/backend/contacts_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr qint64 kMaxPageSize = 100;

const Json kDirectoryChanged = Json{{"type", "contacts.directory_changed"}};

bool isSynthetic(const Json& wire) {
  return wire.value("synthetic", false) || wire.value("source", std::string()) == "WORKSPACE";
}

}  // namespace

QString ContactsRoutes::tokenFor(qint64 version) const {
  return u"sync-%1-%2"_s.arg(tokenEpoch_).arg(version);
}

std::optional<qint64> ContactsRoutes::versionOf(const QString& token) const {
  const QStringList parts = token.split(u'-');
  if (parts.size() != 3 || parts[0] != u"sync" || parts[1].toLongLong() != tokenEpoch_) return std::nullopt;
  bool ok = false;
  const qint64 version = parts[2].toLongLong(&ok);
  if (!ok || version > version_) return std::nullopt;
  return version;
}

void ContactsRoutes::touch(Entry& entry) {
  entry.version = ++version_;
  entry.wire["updatedAt"] = wireTime(state_.clock.now());
}

void ContactsRoutes::announce(qint64 ownerId) {
  state_.publish(u"user:"_s + QString::number(ownerId), kDirectoryChanged);
}

qint64 ContactsRoutes::addContact(qint64 ownerId, Json contact) {
  if (!isSynthetic(contact) && !contact.contains("id")) contact["id"] = ++nextId_;
  if (contact.contains("id")) nextId_ = std::max(nextId_, contact["id"].get<qint64>());
  if (!contact.contains("source")) contact["source"] = "MANUAL";
  if (!contact.contains("isFavorite")) contact["isFavorite"] = false;
  const Json now = wireTime(state_.clock.now());
  if (!contact.contains("createdAt")) contact["createdAt"] = now;
  Entry entry{ownerId, std::move(contact)};
  touch(entry);
  entries_.append(entry);
  return entry.wire.value("id", qint64(0));
}

void ContactsRoutes::removeContact(qint64 ownerId, qint64 contactId) {
  if (Entry* entry = personal(ownerId, contactId)) {
    entry->deleted = true;
    touch(*entry);
    entry->wire["deletedAt"] = wireTime(state_.clock.now());
    announce(ownerId);
  }
}

ContactsRoutes::Entry* ContactsRoutes::personal(qint64 ownerId, qint64 contactId) {
  for (Entry& entry : entries_) {
    if (entry.ownerId == ownerId && !entry.deleted && !isSynthetic(entry.wire) &&
        entry.wire.value("id", qint64(0)) == contactId)
      return &entry;
  }
  return nullptr;
}

Json ContactsRoutes::inspect(qint64 ownerId) const {
  Json out = Json::array();
  for (const Entry& entry : entries_) {
    if (entry.ownerId == ownerId && !entry.deleted) out.push_back(entry.wire);
  }
  return out;
}

bool ContactsRoutes::holds(qint64 ownerId, qint64 userId) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.ownerId == ownerId && !entry.deleted && entry.wire.value("userId", qint64(0)) == userId;
  });
}

std::optional<BackendReply> ContactsRoutes::route(const BackendCall& call) {
  if (call.match("GET", "contacts")) return list(call);
  if (call.match("POST", "contacts")) return create(call);
  if (auto a = call.match("GET", "contacts/by-user/#")) {
    for (const Entry& entry : entries_) {
      if (entry.ownerId == call.userId() && !entry.deleted &&
          entry.wire.value("userId", qint64(0)) == a->id(0))
        return state_.ok(shown(entry));
    }
    return state_.fail(404, u"CONTACT.NOT_FOUND"_s, u"Contact not found"_s);
  }
  if (auto a = call.match("PATCH", "contacts/#/favorite")) {
    Entry* entry = personal(call.userId(), a->id(0));
    if (!entry) return state_.fail(404, u"CONTACT.NOT_FOUND"_s, u"Contact not found"_s);
    entry->wire["isFavorite"] = !entry->wire.value("isFavorite", false);
    touch(*entry);
    announce(call.userId());
    return state_.ok(shown(*entry));
  }
  if (auto a = call.match("PATCH", "contacts/#")) return update(call, a->id(0));
  if (auto a = call.match("DELETE", "contacts/#")) {
    if (!personal(call.userId(), a->id(0)))
      return state_.fail(404, u"CONTACT.NOT_FOUND"_s, u"Contact not found"_s);
    removeContact(call.userId(), a->id(0));
    return state_.ok(nullptr);
  }
  return std::nullopt;
}

Json ContactsRoutes::shown(const Entry& entry) const {
  Json wire = entry.wire;
  const std::optional<qint64> userId = jsonInt(wire, "userId");
  const BackendUser* user = userId ? state_.userById(*userId) : nullptr;
  if (user && !user->avatarUrl.isEmpty()) wire["avatarUrl"] = wireText(user->avatarUrl);
  return wire;
}

BackendReply ContactsRoutes::list(const BackendCall& call) {
  const qint64 size = std::clamp(call.queryInt(u"size"_s).value_or(kMaxPageSize), qint64(1), kMaxPageSize);
  const std::optional<QString> token = call.query(u"syncToken"_s);
  const std::optional<qint64> since = token ? versionOf(*token) : std::nullopt;
  const bool fullResync = token.has_value() && !since.has_value();
  // A delta lists every change after the token's version, removals included, oldest change first; the
  // whole book lists the undeleted contacts in the order they were added.
  QList<const Entry*> chosen;
  for (const Entry& entry : entries_) {
    if (entry.ownerId != call.userId()) continue;
    if (since ? entry.version > *since : !entry.deleted) chosen.append(&entry);
  }
  if (since) {
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Entry* a, const Entry* b) { return a->version < b->version; });
  }
  qint64 offset = 0;
  if (const std::optional<QString> cursor = call.query(u"cursor"_s)) {
    bool ok = false;
    offset = cursor->mid(1).toLongLong(&ok);
    if (!cursor->startsWith(u'o') || !ok || offset < 0)
      return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
  }
  Json items = Json::array();
  for (qint64 i = offset; i < qint64(chosen.size()) && i < offset + size; ++i)
    items.push_back(shown(*chosen[i]));
  const bool hasMore = offset + size < qint64(chosen.size());
  Json pagination{{"hasMore", hasMore}, {"fullResync", fullResync}};
  if (hasMore)
    pagination["cursor"] = wireText(u"o"_s + QString::number(offset + size));
  else
    pagination["syncToken"] = wireText(tokenFor(version_));
  BackendReply reply = state_.ok(items);
  Json body = foundation::parseJson(reply.body);
  body["pagination"] = pagination;
  reply.body = foundation::dumpJson(body);
  return reply;
}

BackendReply ContactsRoutes::create(const BackendCall& call) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  const QString keyed = QString::number(call.userId()) + u':' + key.value_or(QString());
  if (key && createdByKey_.contains(keyed)) return createdByKey_.value(keyed);
  const Json body = call.body().value_or(Json::object());
  const QString first = jsonText(body, "firstName").value_or(QString()).trimmed();
  if (first.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"firstName is required"_s);
  Json contact{{"firstName", wireText(first)},
               {"source", wireText(jsonText(body, "source").value_or(u"MANUAL"_s))}};
  for (const char* field : {"lastName", "phone"}) {
    if (const auto value = jsonText(body, field); value && !value->isEmpty())
      contact[field] = wireText(*value);
  }
  if (const auto username = jsonText(body, "username"); username && !username->isEmpty()) {
    const BackendUser* linked = nullptr;
    for (const BackendUser& user : state_.users) {
      if (user.username.compare(*username, Qt::CaseInsensitive) == 0) linked = &user;
    }
    if (!linked) return state_.fail(400, u"CONTACT.NOT_LINKABLE"_s, u"No such user"_s);
    if (linked->id == call.userId())
      return state_.fail(400, u"CONTACT.SELF_NOT_ALLOWED"_s, u"You cannot add yourself"_s);
    contact["userId"] = linked->id;
    contact["username"] = wireText(linked->username);
  }
  for (const Entry& entry : entries_) {
    if (entry.ownerId != call.userId() || entry.deleted || isSynthetic(entry.wire)) continue;
    const bool samePhone = contact.contains("phone") && entry.wire.value("phone", Json()) == contact["phone"];
    const bool sameUser =
        contact.contains("userId") && entry.wire.value("userId", Json()) == contact["userId"];
    if (samePhone || sameUser)
      return state_.fail(409, u"CONTACT.ALREADY_EXISTS"_s, u"This contact is already in your address book"_s);
  }
  contact["workspaceIds"] = Json::array();
  addContact(call.userId(), contact);
  announce(call.userId());
  BackendReply reply = state_.ok(shown(entries_.last()));
  if (key) createdByKey_.insert(keyed, reply);
  return reply;
}

BackendReply ContactsRoutes::update(const BackendCall& call, qint64 contactId) {
  Entry* entry = personal(call.userId(), contactId);
  if (!entry) return state_.fail(404, u"CONTACT.NOT_FOUND"_s, u"Contact not found"_s);
  const Json body = call.body().value_or(Json::object());
  if (body.contains("firstName")) {
    const QString first = jsonText(body, "firstName").value_or(QString()).trimmed();
    if (first.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"firstName is required"_s);
    entry->wire["firstName"] = wireText(first);
  }
  // A key sent empty or null clears the field; an absent key leaves it.
  for (const char* field : {"lastName", "phone"}) {
    if (!body.contains(field)) continue;
    const QString value = jsonText(body, field).value_or(QString()).trimmed();
    if (value.isEmpty())
      entry->wire.erase(field);
    else
      entry->wire[field] = wireText(value);
  }
  touch(*entry);
  announce(call.userId());
  return state_.ok(shown(*entry));
}

bool loadContactsDemoSeed(ContactsRoutes& routes) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_contacts.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_contacts.json: %s\n", e.what());
    return false;
  }
  const qint64 owner = jsonInt(data, "ownerUserId").value_or(0);
  for (const Json& contact : data.value("contacts", Json::array())) {
    Json wire = Json::object();
    for (auto it = contact.begin(); it != contact.end(); ++it) {
      if (!it.value().is_null() && it.key() != "ownerUserId") wire[it.key()] = it.value();
    }
    // A contact of another user than the file's owner names its own.
    routes.addContact(jsonInt(contact, "ownerUserId").value_or(owner), wire);
  }
  return true;
}

}  // namespace halvoren::testing
