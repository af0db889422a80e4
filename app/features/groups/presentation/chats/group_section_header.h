// GroupSectionHeader: the caption above a section of a group page: the team section header
// (app/core/teams/people) with a 14 px caret: "LEADERS · 3", an optional count badge and, with an action,
// the whole header one tap target ending in the action's label and the caret.
//
//   auto* header = new GroupSectionHeader(u"Leaders"_s, 3, this);
//   header->setAction([this] { openLeaders(); }, u"Edit"_s);
//
// UI thread only.
#pragma once

#include "app/core/teams/people/team_section_header.h"

namespace halvoren {

class GroupSectionHeader : public TeamSectionHeader {
  Q_OBJECT

 public:
  GroupSectionHeader(QString title, std::optional<qint64> count = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace halvoren
