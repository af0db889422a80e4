// ContactsRoutes: each user's address book on the local test backend — personal contacts and the
// co-members the server lists beside them, read in cursor pages of at most 100 with a sync token that
// later passes send to get only what changed (removals carry deletedAt), the card of a person by user id,
// and creating, changing, removing and flipping the favourite of personal contacts. Every change is told to
// the owner on "user:<id>" as {"type": "contacts.directory_changed"}.
//
//   ContactsRoutes contacts(core);
//   loadContactsDemoSeed(contacts);                    // data/demo_contacts.json: 120 for the demo user
//   if (auto reply = contacts.route(call)) return *reply;
//
// A token the backend did not hand out (or one from before forgetTokens) answers with the whole book and
// fullResync true. Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

namespace halvoren::testing {

class ContactsRoutes {
 public:
  explicit ContactsRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // Adds a contact of `ownerId` as the server would list it; `contact` holds the wire fields (id, userId,
  // firstName, …). Personal ones without an id get the next one. Returns the id (0 for a co-member).
  qint64 addContact(qint64 ownerId, foundation::Json contact);
  // Removes a contact as the server would (its removal shows in the next delta).
  void removeContact(qint64 ownerId, qint64 contactId);
  // Tokens handed out so far stop being known: the next pass gets fullResync.
  void forgetTokens() { tokenEpoch_ = state_.nextSerial(); }
  // The owner's undeleted contacts as the wire has them, in the order they were added.
  foundation::Json inspect(qint64 ownerId) const;
  // Whether the owner's book lists the user (a personal contact or a co-member), undeleted.
  bool holds(qint64 ownerId, qint64 userId) const;

 private:
  struct Entry {
    qint64 ownerId = 0;
    foundation::Json wire;  // the ContactResponse fields, without the version
    qint64 version = 0;
    bool deleted = false;
  };
  // The contact as the client reads it: a member's contact with the member's face.
  foundation::Json shown(const Entry& entry) const;
  BackendReply list(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply update(const BackendCall& call, qint64 contactId);
  Entry* personal(qint64 ownerId, qint64 contactId);
  void touch(Entry& entry);
  void announce(qint64 ownerId);
  QString tokenFor(qint64 version) const;
  std::optional<qint64> versionOf(const QString& token) const;

  BackendState& state_;
  QList<Entry> entries_;
  qint64 nextId_ = 1000;
  qint64 version_ = 0;
  qint64 tokenEpoch_ = 0;
  QHash<QString, BackendReply> createdByKey_;  // "<owner>:<Idempotency-Key>" → the first reply
};

bool loadContactsDemoSeed(ContactsRoutes& routes);

}  // namespace halvoren::testing
