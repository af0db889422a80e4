// DocumentConsent: one consent line: a round checkbox with a 44 × 44 touch target beside a rich text whose
// links open the documents. The line keeps no state: a tap on the target calls onChanged with the opposite
// of `consented`, and the screen rebuilds the line with the new flag. Taps on the text never toggle; only its
// link spans react.
//
//   auto* line = new DocumentConsent(accepted_, [this](bool v) { setAccepted(v); },
//                                    {{.text = u"I accept the "_s}, {.text = u"terms"_s, .onTap =
//                                    openTerms}}, this);
//
// Without onChanged the checkbox is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/consent/consent_text_span.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class ConsentCheckbox;
class ConsentText;

class DocumentConsent : public QWidget {
  Q_OBJECT

 public:
  // The default text style of the line: 13 px regular, letter spacing −0.08.
  static constexpr TextStyle kTextStyle{13, QFont::Normal, -0.08};

  DocumentConsent(bool consented, std::function<void(bool)> onChanged, QList<ConsentTextSpan> text,
                  QWidget* parent = nullptr);

  void setConsented(bool consented);
  bool isConsented() const { return consented_; }
  void setOnChanged(std::function<void(bool)> onChanged);
  void setText(QList<ConsentTextSpan> text);

  // The 44 × 44 target (key "document-consent-checkbox") and the text (key "document-consent-text").
  QWidget* checkboxTarget() const;
  QWidget* textView() const;
  // The text as plain characters, the spans joined.
  QString plainText() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();

  bool consented_;
  ConsentCheckbox* checkbox_;
  ConsentText* text_;
};

}  // namespace halvoren
