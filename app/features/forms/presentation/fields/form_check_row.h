// FormCheckRow: a dense row with a square check box in front of a wrapping label, for the attendees section's
// people and its consent line. A tap anywhere on the row reports the flipped value; the owner sets the value
// it accepts back. Without a callback the row is disabled and drawn dimmed. Screen readers read it as a check
// box named by its label, with its state.
//
//   auto* row = new FormCheckRow(u"Anna"_s, this);
//   row->setChecked(ticked);
//   row->setOnToggled([this, id](bool on) { toggle(id, on); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <functional>

namespace halvoren {

class KitLabel;

class FormCheckRow : public ToggleTarget {
  Q_OBJECT

 public:
  explicit FormCheckRow(const QString& label, QWidget* parent = nullptr);

  QString label() const;
  QString accessibleText() const override { return label(); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  KitLabel* label_;
};

}  // namespace halvoren
