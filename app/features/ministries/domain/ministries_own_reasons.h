// The refusal reasons only ministries know, beside the ones every team shares: the rules of the tree of
// ministries. Their codes and names, for the mapping of a failed exchange and for the reasons' text form.
//
//   mapTeamsHttpFailure<MinistriesErrorReason>(failure, u"MINISTRY", kMinistriesOwnReasons);
//
// Constants; any thread.
#pragma once

#include "app/core/teams/form/teams_http_failure.h"
#include "app/features/ministries/domain/ministries_exception.h"

namespace halvoren {

inline constexpr TeamsOwnReason<MinistriesErrorReason> kMinistriesOwnReasons[] = {
    {u"MINISTRY.PARENT_CYCLE", MinistriesErrorReason::parentCycle, u"parentCycle"},
    {u"MINISTRY.TREE_TOO_DEEP", MinistriesErrorReason::treeTooDeep, u"treeTooDeep"},
    {u"MINISTRY.PARENT_ARCHIVED", MinistriesErrorReason::parentArchived, u"parentArchived"},
    {u"MINISTRY.PARENT_NOT_FOUND", MinistriesErrorReason::parentNotFound, u"parentNotFound"},
    {u"MINISTRY.PARENT_SELF", MinistriesErrorReason::parentSelf, u"parentSelf"},
};

}  // namespace halvoren
