#include "app/features/ministries/presentation/widgets/ministry_section_header.h"

namespace halvoren {

MinistrySectionHeader::MinistrySectionHeader(QString title, std::optional<qint64> count,
                                             std::optional<QString> actionLabel,
                                             std::function<void()> onAction, QWidget* parent)
    : TeamSectionHeader(std::move(title), count, {.caret = 20, .labelGap = 4, .lineHoldsCaret = false},
                        parent) {
  setAction(std::move(onAction), std::move(actionLabel));
}

}  // namespace halvoren
