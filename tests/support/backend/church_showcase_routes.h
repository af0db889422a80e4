// ChurchShowcaseRoutes: the public page of each workspace on the local test backend, without sign-in:
// "GET /api/v1/public/workspaces/{slug}" and its lists ".../courses" and ".../forms". A workspace answers
// with its id, name and slug and what the seed gives it (type, kind, description, address, service times in
// its zone, greeting video, visit info, question topics, legal block, …); its seeded "courses" and "forms"
// are the two lists, empty when not seeded. An unknown slug is 404 WORKSPACE.NOT_FOUND for all three.
//
//   ChurchShowcaseRoutes showcases(core);
//   showcases.load(seed);                              // "churchShowcases" of demo_joining.json
//   if (auto reply = showcases.publicRoute(request)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>

#include <optional>

namespace halvoren::testing {

class ChurchShowcaseRoutes {
 public:
  explicit ChurchShowcaseRoutes(BackendState& state) : state_(state) {}

  void load(const foundation::Json& seed);
  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  // The seeded fields of a workspace's page beyond id, name and slug (askQuestionEnabled, questionTopics, …),
  // or null when it has none.
  const foundation::Json* page(qint64 workspaceId) const {
    const auto it = pages_.constFind(workspaceId);
    return it == pages_.constEnd() ? nullptr : &*it;
  }

 private:
  BackendState& state_;
  QHash<qint64, foundation::Json> pages_;    // workspace id → the page's fields beyond id, name and slug
  QHash<qint64, foundation::Json> courses_;  // workspace id → its course cards
  QHash<qint64, foundation::Json> forms_;    // workspace id → its public form cards
};

}  // namespace halvoren::testing
