#include "app/features/groups/presentation/chats/group_section_header.h"

namespace halvoren {

GroupSectionHeader::GroupSectionHeader(QString title, std::optional<qint64> count, QWidget* parent)
    : TeamSectionHeader(std::move(title), count, {.caret = 14, .labelGap = 8, .lineHoldsCaret = true},
                        parent) {}

}  // namespace halvoren
