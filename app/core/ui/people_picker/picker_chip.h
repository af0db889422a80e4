// PickerChip: one chosen person in a picker's strip, as the people picker and the contact picker show it: the
// avatar the caller made (as its list draws that person), a removal badge over its top right corner and the
// caption under it. A tap is the caller's (TapTarget::setOnTap); the avatar and the caption let it through.
//
//   auto* chip = new PickerChip(new HalvorenAvatar(name, id, PickerChip::kAvatar),
//                               {.key = u"selected-chip-7"_s, .accessibleName = name, .caption = first}, strip);
//
// kWidth wide and kHeight tall (the strip's height).
//
// A strip built again keeps the keyboard as a chips field does: on the chip it was on, else, when that chip
// left (removed by the keyboard), on the chip that took its place, the one before it when it was the last,
// and on the search field when none is left, rather than on whatever control Qt finds next.
//
//   const PickerChipFocus kept = pickerChipFocus(strip);   // before the strip is built again
//   …
//   restorePickerChipFocus(kept, newStrip, searchField);
//
// UI thread only.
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

// The chip of a strip that has the keyboard: its key and its place among the strip's chips; no key when the
// keyboard is elsewhere.
struct PickerChipFocus {
  QString key;
  int index = -1;
};
PickerChipFocus pickerChipFocus(const QWidget* strip);
// Puts the keyboard back after `strip` (or the strip that replaced it) was built again, as the header says;
// does nothing when the keyboard was on no chip. `strip` may be null (no chip left).
void restorePickerChipFocus(const PickerChipFocus& kept, const QWidget* strip, QWidget* fallback);

}  // namespace halvoren
