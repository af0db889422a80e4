// FamilyRoutes: the families the local test backend keeps for each user in each workspace — the user as
// head, a spouse, children and dependents — read as a whole and changed child by child, every call
// answering with the whole family after it. A user asking without a workspace gets WORKSPACE.NOT_SELECTED;
// a member the user may not change answers 403 PEOPLE.CHILD_NOT_EDITABLE; a phone not in international form
// is refused with 400. A user with no family yet has one made of the user alone.
//
//   FamilyRoutes families(core);
//   loadFamilyDemoSeed(families);                         // data/demo_family.json
//   if (auto reply = families.route(call)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QPair>

#include <optional>

namespace halvoren::testing {

class FamilyRoutes {
 public:
  explicit FamilyRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // Adds a member to the family of `userId` in `workspaceId` (made with the user as head when missing);
  // `member` holds the wire fields of MyFamilyMemberResponse without personId, which is given. Returns it.
  qint64 addMember(qint64 userId, qint64 workspaceId, foundation::Json member);
  // The family as GET answers it.
  foundation::Json inspect(qint64 userId, qint64 workspaceId);

 private:
  struct Family {
    qint64 familyId = 0;
    QString familyName;
    qint64 selfPersonId = 0;
    foundation::Json members = foundation::Json::array();
  };
  Family& familyOf(qint64 userId, qint64 workspaceId);
  foundation::Json wire(const Family& family) const;
  std::optional<BackendReply> checkChild(const foundation::Json& body, bool adding) const;
  void applyChild(foundation::Json& member, const foundation::Json& body) const;

  BackendState& state_;
  QHash<QPair<qint64, qint64>, Family> families_;
  qint64 nextPersonId_ = 5000;
};

bool loadFamilyDemoSeed(FamilyRoutes& routes);

}  // namespace halvoren::testing
