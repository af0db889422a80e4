// StageDot: a filled circle in a stage's colour (the column headers, the move sheet, the stage rows and the
// colour swatches). The colour is computed at paint time from the stored colour text, so it follows the
// theme. With a tap action it is a button (the stage rows' recolour dot); a swatch (one given a selected
// state) carries a ring in the accent colour while chosen, is a Tab stop and is read as one choice of the
// picker, chosen or not.
//
//   auto* dot = new StageDot(stage.color, 10, this);
//   dot->setSelected(true);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class StageDot : public ToggleTarget {
  Q_OBJECT

 public:
  // `diameter`: the circle; `box`: the square the dot sits centred in (the tap area), at least the circle.
  StageDot(std::optional<QString> color, double diameter, QWidget* parent = nullptr, int box = 0);

  void setColor(std::optional<QString> color);
  const std::optional<QString>& color() const { return color_; }
  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }

  QSize sizeHint() const override;
  QAccessible::Role accessibleRole() const override;
  std::optional<bool> accessibleChecked() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> color_;
  double diameter_;
  int box_;
  bool swatch_ = false;
};

}  // namespace halvoren
