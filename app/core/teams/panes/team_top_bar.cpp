#include "app/core/teams/panes/team_top_bar.h"

#include "app/core/ui/glass/glass_icon_button.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPlusGlyph = 0xE3D4;  // plus

}  // namespace

TeamTopBar::TeamTopBar(QString title, QString key, QWidget* parent)
    : HalvorenTopBar(std::move(title), parent), key_(std::move(key)) {
  setObjectName(key_ + u"-top-bar"_s);
}

void TeamTopBar::setOnCreate(std::function<void()> onCreate) {
  if (!onCreate) {
    if (create_) {
      setTrailing(nullptr);
      create_ = nullptr;
    }
    return;
  }
  if (!create_) {
    create_ = new GlassIconButton(kPlusGlyph, createLabel());
    create_->setObjectName(key_ + u"-create-button"_s);
    setTrailing(create_);
  }
  create_->setOnTap(std::move(onCreate));
}

}  // namespace halvoren
