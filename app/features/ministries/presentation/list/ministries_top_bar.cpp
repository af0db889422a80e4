#include "app/features/ministries/presentation/list/ministries_top_bar.h"

#include "app/l10n/ministries_list_strings.h"

namespace halvoren {

MinistriesTopBar::MinistriesTopBar(QWidget* parent)
    : TeamTopBar(MinistriesListStrings::of(parent).ministriesListTitle(), QStringLiteral("ministries"),
                 parent) {}

QString MinistriesTopBar::createLabel() const {
  return MinistriesListStrings::of(this).ministriesListCreate();
}

}  // namespace halvoren
