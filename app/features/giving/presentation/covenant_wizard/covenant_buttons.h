// The text controls of the covenant wizard's screens: the accent link row with a trailing icon, the
// full-width secondary text button (destructive or accent), the navigation buttons with an arrow and the row
// that holds the previous and next buttons at its two ends.
//
//   auto* more = new CovenantInlineLinkRow(t.covenantWizardMore(), CovenantGlyphs::unfold, [this] { toggle(); });
//   auto* decline = new CovenantSecondaryTextButton(t.covenantWizardDecline(), onDecline, /*destructive=*/true);
//   auto* nav = new CovenantWizardNavRow(t.covenantWizardNavBack(), onPrevious, t.covenantWizardNavNext(), onNext);
//
// A control without its action is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class CovenantInlineLinkRow : public TapTarget {
  Q_OBJECT

 public:
  CovenantInlineLinkRow(QString label, char32_t icon, std::function<void()> onTap, QWidget* parent = nullptr);
  QString label() const { return label_; }
  char32_t icon() const { return icon_; }
  QSize sizeHint() const override { return QSize(240, 40); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  char32_t icon_;
};

class CovenantSecondaryTextButton : public KitTextButton {
  Q_OBJECT

 public:
  CovenantSecondaryTextButton(const QString& label, std::function<void()> onTap, bool destructive = false,
                              QWidget* parent = nullptr);
  bool isDestructive() const { return destructive_; }

 private:
  bool destructive_;
};

class CovenantNavButton : public TapTarget {
  Q_OBJECT

 public:
  CovenantNavButton(QString label, char32_t icon, bool iconFirst, std::function<void()> onTap,
                    QWidget* parent = nullptr);
  QString label() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  char32_t icon_;
  bool iconFirst_;
};

// "Back" with a backward arrow (key "covenant-nav-prev") and the next label with a forward arrow (key
// "covenant-nav-next").
class CovenantWizardNavRow : public QWidget {
  Q_OBJECT

 public:
  CovenantWizardNavRow(const QString& backLabel, std::function<void()> onPrevious, const QString& nextLabel,
                       std::function<void()> onNext, QWidget* parent = nullptr);
  CovenantNavButton* previous() const { return previous_; }
  CovenantNavButton* next() const { return next_; }

 private:
  CovenantNavButton* previous_;
  CovenantNavButton* next_;
};

}  // namespace halvoren
