// SchedulePill: a small capsule with a one-line label (cut with an ellipsis) and an optional leading icon in
// the text colour; it stays as narrow as its content. The fixed variants of the programme:
//
//   auto* now = makeScheduleNowPill(parent);            // "Now", accent fill
//   auto* overlap = makeScheduleConflictPill(parent);   // "Overlaps" with a warning sign, attention pair
//   now->setObjectName(u"event-session-now-pill-"_s + id);
//
// Colours are given as functions of the widget so that a theme change repaints them right. A screen reader
// reads a pill as the text it shows. UI thread only.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class SchedulePill : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  SchedulePill(QString label, ColorOf fill, ColorOf text, std::optional<char32_t> icon = std::nullopt,
               QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setColors(ColorOf fill, ColorOf text);
  QString label() const { return label_; }

  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  QString accessibleText() const override { return label_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  ColorOf fill_;
  ColorOf text_;
  std::optional<char32_t> icon_;
};

SchedulePill* makeScheduleNowPill(QWidget* parent = nullptr);
SchedulePill* makeScheduleConflictPill(QWidget* parent = nullptr);
SchedulePill* makeScheduleOffsitePill(QWidget* parent = nullptr);

// The role colours the programme shares (one role, one colour).
struct ScheduleColors {
  static QColor accent(const QWidget* w);
  static QColor onAccent(const QWidget* w);
  static QColor attentionFill(const QWidget* w);
  static QColor attentionText(const QWidget* w);
  static QColor confirmationFill(const QWidget* w);
  static QColor confirmationText(const QWidget* w);
  static QColor neutralFill(const QWidget* w);
  static QColor primaryText(const QWidget* w);
  static QColor secondaryText(const QWidget* w);
  static QColor tertiaryText(const QWidget* w);
  static QColor cardSurface(const QWidget* w);
  static QColor nowLine(const QWidget* w);
  // The now-line colour at 0.1 opacity in the dark theme, 0.08 in the light one.
  static QColor pastTint(const QWidget* w);
};

}  // namespace halvoren
