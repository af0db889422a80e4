// PhoneMaskFormatter: formats the digits of a national phone number with a country's mask as the user types:
// non-digits dropped, digits cut to the maximum, the mask written up to the last digit (no trailing mask
// characters), and the caret kept after the same number of digits as before.
//
//   PhoneMaskFormatter mask(u"(XXX) XXX-XX-XX"_s, 10);
//   mask.format(old, {u"9001"_s, 4}).text;               // "(900) 1"
//   input->setFormatters({mask.asFormatter()});
//
// An immutable value; any thread.
#pragma once

#include "app/core/ui/inputs/kit_text_input.h"

namespace halvoren {

class PhoneMaskFormatter {
 public:
  PhoneMaskFormatter(QString mask, int maxLength) : mask_(std::move(mask)), maxLength_(maxLength) {}

  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
  // The display text of `digits` (already cut to the maximum).
  QString apply(const QString& digits) const;
  InputFormatter asFormatter() const;

  QString mask() const { return mask_; }
  int maxLength() const { return maxLength_; }

 private:
  QString mask_;
  int maxLength_;
};

}  // namespace halvoren
