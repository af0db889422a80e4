#include "app/features/groups/presentation/detail/group_person_row.h"

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"

namespace halvoren {

GroupPersonRow::GroupPersonRow(GroupPersonFace face, QWidget* parent)
    : TeamPersonRow(std::move(face), parent) {}

void GroupPersonRow::setOnRemove(std::function<void()> onRemove, const QString& removeLabel) {
  if (!onRemove) {
    delete remove_;
    remove_ = nullptr;
    setOnLongPress({});
    setEndButton(nullptr, 0);
    return;
  }
  if (!remove_) {
    remove_ = new GlassIconButton(GroupDetailGlyphs::removePerson, removeLabel, this);
    remove_->setSizes(kEndButton, 20);
    remove_->show();
  }
  remove_->setToolTip(removeLabel);
  remove_->setOnTap(onRemove);
  setOnLongPress(std::move(onRemove));
  setEndButton(remove_, kEndButton + 4);
}

}  // namespace halvoren
