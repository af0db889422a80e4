// DutyPill: the capsule on a task that a serving rotation created: a repeat icon and "Serving rotation" in
// the accent colour on the accent at 12 %, then a small chevron. A tap runs its action (the task card opens
// the rotation's card with it).
//
//   auto* pill = new DutyPill([this] { open(AppRoutes::taskDutyCardPath(templateId)); }, header);
//
// buildDutyPill is the same as the task card's pill builder (taskDutyPillBuilderProvider), which the app
// fills with it.
//
// Keyed "task-duty-pill"; read out as a button named by its text. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class DutyPill : public TapTarget {
  Q_OBJECT

 public:
  explicit DutyPill(std::function<void()> onTap, QWidget* parent = nullptr);

  QString label() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

QWidget* buildDutyPill(std::function<void()> onTap, QWidget* parent);

}  // namespace halvoren
