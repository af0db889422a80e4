#include "app/core/ui/inputs/text_editing_controller.h"

#include <algorithm>

namespace halvoren {

TextEditingController::TextEditingController(QString text, QObject* parent) : QObject(parent) {
  value_.cursor = static_cast<int>(text.size());
  value_.text = std::move(text);
}

void TextEditingController::setText(const QString& text) { setValue({text, static_cast<int>(text.size())}); }

void TextEditingController::setValue(TextEditingValue value) {
  value.cursor = std::clamp(value.cursor, 0, static_cast<int>(value.text.size()));
  if (value == value_) return;
  value_ = std::move(value);
  emit changed();
}

}  // namespace halvoren
