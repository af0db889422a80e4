// ConsentTextSpan: one run of the rich text beside a consent checkbox: its text, optionally its own style and
// colour, and optionally a tap (the document link). A consent text is a list of spans painted as one
// paragraph.
//
//   QList<ConsentTextSpan> text = {
//       {.text = u"I accept the "_s},
//       {.text = u"Terms of use"_s, .color = [](const QWidget* w) { return colors(w).accent; }, .onTap =
//       openTerms},
//   };
//
// A plain value; the callbacks run on the UI thread.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct ConsentTextSpan {
  QString text;
  // Absent: the consent text's default style (13 px regular) and colour (labelPrimary).
  std::optional<TextStyle> style;
  std::function<QColor(const QWidget*)> color;
  // Present for a link: the span shows a pointing cursor and reacts to taps.
  std::function<void()> onTap;
};

}  // namespace halvoren
