// MinistrySectionHeader: the caption above a section of the ministry pages and the chat creation page: the
// team section header (app/core/teams/people) with a 20 px chevron: "LEADERS · 3" and, with an action, the
// whole header one tap target ending in the action's label (accent) and the chevron (accent with a label,
// tertiary without).
//
//   auto* header = new MinistrySectionHeader(u"Leaders"_s, 3, u"Edit"_s, [this] { openLeaders(); }, this);
//   auto* plain = new MinistrySectionHeader(u"Chats"_s);
//
// UI thread only.
#pragma once

#include "app/core/teams/people/team_section_header.h"

#include <functional>
#include <optional>

namespace halvoren {

class MinistrySectionHeader : public TeamSectionHeader {
  Q_OBJECT

 public:
  explicit MinistrySectionHeader(QString title, std::optional<qint64> count = std::nullopt,
                                 std::optional<QString> actionLabel = std::nullopt,
                                 std::function<void()> onAction = {}, QWidget* parent = nullptr);
};

}  // namespace halvoren
