// IconTextButton: a borderless button of a 20 px glyph and a label, both in the accent colour (the poll
// composer's "Add option", the answer sheet's "Attach"). Without a callback it is disabled and dimmed.
//
//   auto* add = new IconTextButton(0xE3D4, u"Add option"_s, this);
//   add->setOnTap([this] { addOption(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class IconTextButton : public TapTarget {
  Q_OBJECT

 public:
  IconTextButton(char32_t glyph, QString label, QWidget* parent = nullptr);
  const QString& label() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  QString label_;
};

}  // namespace halvoren
