// ContactIntroRoutes: introductions on the local test backend. Asking to be introduced connects two people
// who share a church at once (their personal chat, made when missing); a person of another church needs the
// cross-church consent first (its version and a SHA-256 hash), after which the request waits for the person;
// a second request to the same person while one waits is refused as a rate limit of the pair. The person
// lists the requests addressed to them and confirms (their personal chat, with the draft message posted
// from the one who asked) or declines each. A request that arrives is told to the person on "user:<id>" as
// {"event": "contact_intro.pending", "introId": …}.
//
//   ContactIntroRoutes intros(core, chats);
//   loadContactIntroDemoSeed(intros);          // data/demo_contact_intros.json: requests both ways
//   if (auto reply = intros.route(call)) return *reply;
//
// Refusals: INTRO.SELF, PEER.NOT_FOUND, USER.NO_WORKSPACE, CONSENT.STALE_VERSION, INTRO.NOT_FOUND,
// INTRO.NOT_PENDING and INTRO.RATE_LIMIT (429, payload kind "pair", retry-after 60). Test equipment; UI
// thread only; the state and chats outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/chat_store.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren::testing {

class ContactIntroRoutes {
 public:
  static constexpr auto kConsentVersion = "1.0.0";

  ContactIntroRoutes(BackendState& state, ChatStore& chats) : state_(state), chats_(chats) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // Records a request as waiting (no notice); returns its id.
  qint64 addPending(qint64 initiatorId, qint64 targetId, std::optional<QString> draftMessage);
  // Every request as JSON (introId, initiatorUserId, targetUserId, status, draftMessage), oldest first.
  foundation::Json inspect() const;

 private:
  struct Intro {
    qint64 id = 0;
    qint64 initiatorId = 0;
    qint64 targetId = 0;
    std::optional<QString> draftMessage;
    QString status;  // PENDING, CONFIRMED or DECLINED
    foundation::DateTime createdAt;
  };

  BackendReply initiate(const BackendCall& call);
  BackendReply listInbound(const BackendCall& call);
  BackendReply answer(const BackendCall& call, qint64 introId, bool confirm);
  // The first workspace both belong to, or 0.
  qint64 sharedWorkspace(qint64 a, qint64 b) const;
  // The church of `userId` where they are more than a guest, else any, or 0.
  qint64 homeWorkspace(qint64 userId) const;
  // Their personal chat, made when missing; `created` tells which.
  BackendChat& personalChat(qint64 a, qint64 b, bool& created);

  BackendState& state_;
  ChatStore& chats_;
  QList<Intro> intros_;
  qint64 nextId_ = 500;
};

bool loadContactIntroDemoSeed(ContactIntroRoutes& routes, BackendState& state);

}  // namespace halvoren::testing
