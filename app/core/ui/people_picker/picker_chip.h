// PickerChip: one chosen person in a picker's strip, as the people picker and the contact picker show it: the
// avatar the caller made (as its list draws that person), a removal badge over its top right corner and the
// caption under it. A tap is the caller's (TapTarget::setOnTap); the avatar and the caption let it through.
//
//   auto* chip = new PickerChip(new HalvorenAvatar(name, id, PickerChip::kAvatar),
//                               {.key = u"selected-chip-7"_s, .accessibleName = name, .caption = first}, strip);
//
// kWidth wide and kHeight tall (the strip's height). UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>

namespace halvoren {

class HalvorenAvatar;

struct PickerChipArgs {
  QString key;  // the object name
  QString accessibleName;
  QString caption;
  // The caption's colour (the secondary label colour when empty) and its place in the room under the avatar.
  std::function<QColor(const QWidget*)> captionColor;
  Qt::Alignment captionAlignment = Qt::AlignCenter;
};

class PickerChip : public TapTarget {
 public:
  static constexpr int kWidth = 62;
  static constexpr int kHeight = 86;
  static constexpr int kAvatar = 62;

  PickerChip(HalvorenAvatar* avatar, PickerChipArgs args, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace halvoren
