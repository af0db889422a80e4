#include "app/core/utils/person_names.h"

#include "app/core/utils/graphemes.h"

#include <QtWidgets/QLineEdit>

namespace halvoren {

QString capitalizePersonName(const QString& text) {
  if (text.isEmpty()) return text;
  QString out;
  out.reserve(text.size());
  bool wordStart = true;
  for (const QString& ch : graphemes(text)) {
    if (ch == QLatin1String("-")) {
      out += ch;
      wordStart = true;
    } else if (wordStart && containsLetter(ch)) {
      out += ch.toUpper();
      wordStart = false;
    } else {
      out += ch;
    }
  }
  return out;
}

QString personDisplayName(const QString& firstName, const std::optional<QString>& lastName) {
  return (firstName + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

TextEditValue PersonNameInputFormatter::formatEditUpdate(const TextEditValue&,
                                                         const TextEditValue& newValue) {
  const QString capitalised = capitalizePersonName(newValue.text);
  if (capitalised == newValue.text) return newValue;
  TextEditValue out = newValue;
  out.text = capitalised;
  return out;
}

void PersonNameInputFormatter::attach(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const TextEditValue edited{
        text, field->selectionStart() < 0 ? field->cursorPosition() : field->selectionStart(),
        field->selectionStart() < 0 ? field->cursorPosition()
                                    : field->selectionStart() + field->selectionLength()};
    const TextEditValue next = formatEditUpdate({}, edited);
    if (next.text == text) return;
    field->setText(next.text);
    field->setSelection(next.selectionStart, next.selectionEnd - next.selectionStart);
    if (next.selectionStart == next.selectionEnd)
      field->setCursorPosition(qMin<int>(next.selectionEnd, next.text.size()));
  });
}

}  // namespace halvoren
