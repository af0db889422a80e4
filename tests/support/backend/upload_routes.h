// UploadRoutes: uploads on the local test backend: presigned slots (POST /api/v1/uploads/init, the same
// slot again for a repeated Idempotency-Key of the same user), the content host that takes the bytes
// (PUT /content/uploads/<id>?signature=…, no sign-in: the signature is the permission), the confirmation
// (POST /api/v1/uploads/confirm), after which the file is chat media that GET /api/v1/media/chat/<id>/…
// serves to the members of a chat that holds it, and the avatar finalize (POST /api/v1/user/avatar/finalize).
//
//   UploadRoutes uploads(store);
//   if (auto reply = uploads.contentRoute(request)) return *reply;   // before the sign-in check
//   if (auto reply = uploads.route(call)) return *reply;
//
// A PUT with a wrong signature is answered 403, a body whose length differs from the announced size 400; a
// confirm of a slot without bytes 409 "UPLOADS.NOT_UPLOADED". Test equipment; UI thread only; the store
// outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

#include <QtCore/QHash>

#include <functional>

namespace halvoren::testing {

struct BackendUploadSlot {
  qint64 id = 0;
  qint64 userId = 0;
  QString kind;
  QByteArray contentType;
  qint64 size = 0;
  QString signature;
  std::optional<QByteArray> bytes;  // once the PUT arrived
  bool confirmed = false;
};

class UploadRoutes {
 public:
  explicit UploadRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> contentRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  // Runs after a user's photo changed (the avatar finalize), to tell the others.
  void setOnAvatarChanged(std::function<void(const BackendUser&)> changed) {
    avatarChanged_ = std::move(changed);
  }

  // The slots opened so far, by id.
  const QHash<qint64, BackendUploadSlot>& uploadSlots() const { return slots_; }

 private:
  BackendReply init(const BackendCall& call);
  BackendReply confirm(const BackendCall& call);
  BackendReply finalizeAvatar(const BackendCall& call);
  BackendReply put(const BackendRequest& request, qint64 id);
  foundation::Json slotJson(const BackendUploadSlot& slot) const;

  ChatStore& store_;
  BackendState& state_;
  QHash<qint64, BackendUploadSlot> slots_;
  QHash<QString, qint64> idempotency_;  // "<user>:<key>" → slot id
  std::function<void(const BackendUser&)> avatarChanged_;
};

}  // namespace halvoren::testing
