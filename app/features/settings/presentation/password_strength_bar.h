// PasswordStrengthBar: the grade of a new password as three equal pill segments (one lit for weak, two for
// medium, three for strong, in the error, warning or success colour; the rest in the neutral track colour)
// and under them the grade's words in the same colour.
//
//   auto* bar = new PasswordStrengthBar(this);
//   bar->setStrength(gradePassword(text));
//
// Keys: "password-strength-bar", its label "password-strength-label". UI thread only.
#pragma once

#include "app/features/settings/domain/password_policy.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class PasswordStrengthBar : public QWidget {
  Q_OBJECT

 public:
  explicit PasswordStrengthBar(QWidget* parent = nullptr);

  void setStrength(PasswordStrength strength);
  PasswordStrength strength() const { return strength_; }
  // How many segments are lit.
  int litSegments() const;
  QString labelText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  class Segments;
  QColor strengthColor() const;
  void sync();

  PasswordStrength strength_ = PasswordStrength::weak;
  Segments* segments_;
  KitLabel* label_;
};

}  // namespace halvoren
