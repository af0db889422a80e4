// A container for the group form and leaders tests: the team features' server fixture (TeamHttpFixture: a
// fake clock, a database in a temporary directory, the REST client on a scripted fake transport, signed in to
// workspace 7 as user 42), each queued reply answering once. Helpers build group replies and groups.
//
// Tests only. UI thread.
#pragma once

#include "app/core/teams/data/team_http_test_support.h"
#include "app/features/groups/domain/small_group.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren::testing {

class GroupFormFixture : public TeamHttpFixture {
 protected:
  // A group reply with the required keys; `extra` adds or replaces keys.
  static foundation::Json groupJson(qint64 id, const QString& name,
                                    foundation::Json extra = foundation::Json::object()) {
    foundation::Json g = teamJson(id, name, {{"reminderOffsetMinutes", 90}});
    for (auto it = extra.begin(); it != extra.end(); ++it) g[it.key()] = it.value();
    return g;
  }
  static SmallGroupPtr group(qint64 id, const QString& name,
                             foundation::Json extra = foundation::Json::object()) {
    return std::make_shared<const SmallGroup>(
        SmallGroup::fromResponse(api::GroupResponse::fromJson(groupJson(id, name, std::move(extra)))));
  }
};

}  // namespace halvoren::testing
