// SettingsPrivacyRoutes: each user's privacy settings and process notification subscriptions on the local
// test backend: GET and PATCH /user/privacy (a PATCH changes only the members it carries and answers with
// all of them), and GET /workflow/notifications/subscriptions with PATCH …/subscriptions/{processId}
// (an id the user has no subscription for is refused with WORKFLOW.PROCESS_NOT_FOUND). Every user starts
// with the same defaults and a few demo processes that have written to them.
//
//   SettingsPrivacyRoutes privacy(core);
//   if (auto reply = privacy.route(call)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren::testing {

class SettingsPrivacyRoutes {
 public:
  explicit SettingsPrivacyRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

  struct Subscription {
    qint64 processId = 0;
    QString processName;
    bool muted = false;
    foundation::DateTime firstNotifiedAt;
  };
  // The user's subscriptions, made from the demo set on first use; tests add or drop some.
  QList<Subscription>& subscriptionsOf(qint64 userId);
  foundation::Json& privacyOf(qint64 userId);

 private:
  BackendReply patchPrivacy(const BackendCall& call);
  BackendReply patchSubscription(const BackendCall& call, qint64 processId);

  BackendState& state_;
  QHash<qint64, foundation::Json> privacy_;
  QHash<qint64, QList<Subscription>> subscriptions_;
};

}  // namespace halvoren::testing
