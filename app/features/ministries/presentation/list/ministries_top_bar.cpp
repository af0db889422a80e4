#include "app/features/ministries/presentation/list/ministries_top_bar.h"

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/l10n/ministries_list_strings.h"

namespace halvoren {

MinistriesTopBar::MinistriesTopBar(QWidget* parent)
    : HalvorenTopBar(MinistriesListStrings::of(parent).ministriesListTitle(), parent) {
  setObjectName(QStringLiteral("ministries-top-bar"));
}

void MinistriesTopBar::setOnCreate(std::function<void()> onCreate) {
  if (!onCreate) {
    if (create_) {
      setTrailing(nullptr);
      create_ = nullptr;
    }
    return;
  }
  if (!create_) {
    create_ =
        new GlassIconButton(MinistriesGlyphs::plus, MinistriesListStrings::of(this).ministriesListCreate());
    create_->setObjectName(QStringLiteral("ministries-create-button"));
    setTrailing(create_);
  }
  create_->setOnTap(std::move(onCreate));
}

}  // namespace halvoren
