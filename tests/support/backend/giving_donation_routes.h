// GivingDonationRoutes: the donation blocks of the local test backend and the payment QR payloads built from
// them: "GET /api/v1/workspaces/{slug}/donation" and ".../donation/qr" for a member of the workspace (any
// membership; 403 WORKSPACE.FORBIDDEN otherwise), and the same pair under "/api/v1/public/..." for anyone.
// The QR payload is a bank-transfer text built from the requisites method, the purpose's payment line and
// the amount in kopecks, so a change of any of them changes the payload. A workspace without a block is
// 404 DONATION.NOT_FOUND; an unknown method or purpose 404, an amount that is no whole number of kopecks
// 400 REQUEST.INVALID.
//
//   GivingDonationRoutes donations(core);
//   donations.load(seed);                                  // data/demo_giving.json
//   if (auto reply = donations.publicRoute(request)) return *reply;
//   if (auto reply = donations.route(call)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>

#include <optional>

namespace halvoren::testing {

class GivingDonationRoutes {
 public:
  explicit GivingDonationRoutes(BackendState& state) : state_(state) {}

  void load(const foundation::Json& seed);
  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  // The QR payloads served, oldest first: [{"slug", "member", "query", "payload"}].
  foundation::Json inspect() const { return served_; }

  // The payload text for a block's method, purpose and amount, as the QR routes answer it.
  static QString qrPayload(const foundation::Json& method, const foundation::Json* purpose,
                           std::optional<qint64> amountKopecks);

 private:
  BackendReply block(const QString& slug);
  BackendReply qr(const QString& slug, const QString& query, bool member);

  BackendState& state_;
  QHash<QString, foundation::Json> blocks_;  // workspace slug → its DonationBlockResponse
  foundation::Json served_ = foundation::Json::array();
};

bool loadGivingDemoSeed(GivingDonationRoutes& donations);

}  // namespace halvoren::testing
