// The attendance section of a group's page, below its info card.
//
// For the group's leaders (SmallGroup::canEdit): the meetings still waiting for their survey, a row that creates
// a meeting for a recent date and opens its survey, the "Mark attendance" button and the summary row with the
// quarter's average. For an ordinary member of a group that keeps attendance: a row leading to their own
// attendance. Otherwise, and for leaders of a group without tracking and without pending meetings, nothing.
//
//   if (QWidget* section = buildGroupAttendanceSection(container, group, page)) layout->addWidget(section);
//
// The returned widget follows the pending list and the summaries by itself and hides itself while it has
// nothing to show. Keys: "group-attendance-section", "group-attendance-badge", "group-attendance-meeting-<id>",
// "group-attendance-create", "group-attendance-cta", "group-attendance-summary-row",
// "group-attendance-member-section", "group-attendance-mine-row". UI thread only; a create that finishes after
// the section has gone changes nothing on screen.
#pragma once

#include "foundation/di/provider_container.h"

#include <memory>

class QWidget;

namespace halvoren {

struct SmallGroup;
using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

QWidget* buildGroupAttendanceSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                     QWidget* parent);

}  // namespace halvoren
