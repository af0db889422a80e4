// Person names as people type and read them: capitalisation while typing, and the "first last" display form.
//
//   capitalizePersonName(u"анна-мария"_s);          // "Анна-Мария"
//   personDisplayName(u"Anna"_s, std::nullopt);     // "Anna"
//   PersonNameInputFormatter::attach(lineEdit);      // capitalises the field as the user types
//
// Letters are recognised by Unicode category and upper-cased by the Unicode case mapping, whatever the
// device's language. Only a hyphen starts a new word (a space does not: "van der Berg" stays as typed after
// its first letter), and nothing is ever lower-cased. Pure functions; attach() is UI thread only.
#pragma once

#include <QtCore/QString>

#include <optional>

class QLineEdit;

namespace halvoren {

QString capitalizePersonName(const QString& text);

// The first name, a space and the last name, trimmed at both ends.
QString personDisplayName(const QString& firstName, const std::optional<QString>& lastName);

// The state of a text field around one edit: its text and its selection (start == end is a caret).
struct TextEditValue {
  QString text;
  int selectionStart = 0;
  int selectionEnd = 0;
  bool operator==(const TextEditValue&) const = default;
};

class PersonNameInputFormatter {
 public:
  // The value to show after an edit: `newValue` itself when already capitalised, else a copy with the
  // capitalised text and the same selection.
  static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
  // Applies formatEditUpdate to every edit the user makes in `field`.
  static void attach(QLineEdit* field);
};

}  // namespace halvoren
