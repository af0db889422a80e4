// TextEditingController: the text (and caret) of one input, owned by the screen that shows the input, so the
// screen can read, replace or clear it while the kit field only presents it.
//
//   TextEditingController query;                 // a member of the screen
//   auto* field = new HalvorenSearchField(&query, this);
//   connect(&query, &TextEditingController::changed, this, [this] { filter(query_.text()); });
//   query.clear();                               // the field shows the empty text at once
//
// UI thread only. The controller must outlive the fields bound to it (or be rebound before it dies).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace halvoren {

// The text of an input and the caret inside it (a collapsed selection, in UTF-16 units).
struct TextEditingValue {
  QString text;
  int cursor = 0;

  bool operator==(const TextEditingValue&) const = default;
};

class TextEditingController : public QObject {
  Q_OBJECT

 public:
  explicit TextEditingController(QString text = {}, QObject* parent = nullptr);

  QString text() const { return value_.text; }
  TextEditingValue value() const { return value_; }

  // Replaces the text and puts the caret at its end.
  void setText(const QString& text);
  // Replaces text and caret; the caret is clamped to the text. Notifies only when something changed.
  void setValue(TextEditingValue value);
  void clear() { setText(QString()); }

 signals:
  void changed();

 private:
  TextEditingValue value_;
};

}  // namespace halvoren
