// LeaderComposeSectionLabel: the small caption in the secondary colour above a section of a screen that
// writes to leaders ("By sending, you accept…").
//
//   column->addWidget(new LeaderComposeSectionLabel(s.documentsCaption(), this));
//
// UI thread only.
#pragma once

#include "app/core/ui/common/kit_label.h"

namespace halvoren {

class LeaderComposeSectionLabel : public KitLabel {
  Q_OBJECT

 public:
  explicit LeaderComposeSectionLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace halvoren
