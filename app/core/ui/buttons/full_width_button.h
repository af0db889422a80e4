// FullWidthButton: what PrimaryButton and SecondaryButton share: a full-width 52 px pill with a label, a
// callback, a loading state (spinner instead of the label) and a destructive tone. It is enabled only with a
// callback and while not loading, and shrinks slightly while pressed.
//
// Use PrimaryButton or SecondaryButton; this base only holds their common state.
//
// UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class Spinner;

class FullWidthButton : public TapTarget {
  Q_OBJECT

 public:
  void setLabel(const QString& label);
  QString label() const { return label_; }
  void setOnPressed(std::function<void()> onPressed);
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  void setDestructive(bool destructive);
  bool isDestructive() const { return destructive_; }

  // Read as its label (an accessible name set on it wins); busy while loading.
  QString accessibleText() const override { return label_; }
  bool accessibleBusy() const override { return loading_; }

  QSize sizeHint() const override { return QSize(240, 52); }
  QSize minimumSizeHint() const override { return QSize(52, 52); }

  Pressable& pressable() { return press_; }

 protected:
  FullWidthButton(QWidget* parent, double spinnerSize);
  void callbacksChanged() override;
  double focusRingRadius() const override { return height() / 2.0; }
  void resizeEvent(QResizeEvent* event) override;
  // The tone colour: destructive or accent.
  QColor toneColor() const;
  virtual void styleChanged() {}

  Spinner* spinner_;

 private:
  QString label_;
  bool loading_ = false;
  bool destructive_ = false;
  double spinnerSize_;
  Pressable press_;
};

}  // namespace halvoren
