#include "app/core/ui/inputs/phone_mask_formatter.h"

#include <algorithm>

namespace halvoren {

namespace {
bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
}  // namespace

QString PhoneMaskFormatter::apply(const QString& digits) const {
  QString out;
  int next = 0;
  for (QChar m : mask_) {
    if (next >= digits.size()) break;
    if (m == QLatin1Char('X')) {
      out.append(digits.at(next++));
    } else {
      out.append(m);
    }
  }
  return out;
}

TextEditingValue PhoneMaskFormatter::format(const TextEditingValue&, const TextEditingValue& newValue) const {
  QString digits;
  for (QChar ch : newValue.text) {
    if (isDigit(ch)) digits.append(ch);
  }
  if (digits.size() > maxLength_) digits.truncate(maxLength_);
  const QString display = apply(digits);

  const int caret = std::clamp(newValue.cursor, 0, static_cast<int>(newValue.text.size()));
  int before = 0;
  for (int i = 0; i < caret; ++i) {
    if (isDigit(newValue.text.at(i))) ++before;
  }
  before = std::min(before, static_cast<int>(digits.size()));
  int position = 0;
  if (before > 0) {
    position = static_cast<int>(display.size());
    int seen = 0;
    for (int i = 0; i < display.size(); ++i) {
      if (isDigit(display.at(i)) && ++seen == before) {
        position = i + 1;
        break;
      }
    }
  }
  return {display, position};
}

InputFormatter PhoneMaskFormatter::asFormatter() const {
  return [self = *this](const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    return self.format(oldValue, newValue);
  };
}

}  // namespace halvoren
