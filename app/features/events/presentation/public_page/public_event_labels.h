// The texts and the failure area that the parts of an event's public page share: a label of a given style and
// colour cut at a few lines, a section's small capitals heading, and the area printed failures carry.
//
//   column->addWidget(publicEventSectionLabel(t.publicEventSpeakers(), this));
//   column->addWidget(publicEventLabel(name, TextStyles::headline, labelColor(false), this));
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// "[PublicEvent]": the prefix of the public page's printed failures.
QString publicEventArea();

KitLabel* publicEventLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent,
                           int maxLines = 2);

// A section's heading: the text in capitals, small and muted, one line.
QWidget* publicEventSectionLabel(const QString& text, QWidget* parent);

}  // namespace halvoren
