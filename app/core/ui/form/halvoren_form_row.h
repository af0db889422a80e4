// HalvorenFormRow: one row of a form card: an optional leading view, the title, an optional value and an
// optional chevron. Tappable (with ink) only when a tap or long-press callback is given; a right click is the
// long press on desktop.
//
//   auto* row = new HalvorenFormRow(u"Language"_s, this);
//   row->setValue(u"English"_s);
//   row->setChevron(true);
//   row->setOnTap([this] { openLanguage(); });
//   row->setObjectName(u"settings-language"_s);
//
// Texts get the default styles (title 17 px labelPrimary, value 17 px labelSecondary); a custom view replaces
// them. A toggle given as the value without a name of its own (the switch that ends a settings row) is read
// by the row's title; a toggle given as the value is the row's one Tab stop; a value given as a view is read
// as that view shows it. Its height follows its width (a title that wraps takes its lines); wrappers that
// hold a row pass heightForWidth on. UI thread only. Owns the views it is given.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class KitLabel;

// The widths of the title and the value within `available` (the row less its leading view and chevron):
// without a value the title takes all; otherwise title and value share it as the row's rules say.
struct FormRowWidths {
  double title = 0;
  double value = 0;
};
FormRowWidths formRowWidths(double available, bool hasValue, bool flexibleValue, double titleNatural,
                            double valueNatural);

class HalvorenFormRow : public TapTarget {
  Q_OBJECT

 public:
  // The row's metrics, which painted rows of a form card share.
  static constexpr double kMinHeight = 52;
  static constexpr double kPadH = 16;
  static constexpr double kPadV = 12;
  static constexpr double kChevron = 20;
  // A text title wraps onto this many lines before it is cut.
  static constexpr int kTitleLines = 2;

  explicit HalvorenFormRow(const QString& title = {}, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setTitleWidget(QWidget* title);
  void setValue(const QString& value);
  void setValueWidget(QWidget* value);
  void setLeading(QWidget* leading);
  void setChevron(bool chevron);
  void setFlexibleValue(bool flexible);
  // Makes the row one of a single choice (a language, a sort order): read as a radio button, chosen or not.
  // Its look is the caller's (a check mark as its value widget).
  void setChoice(std::optional<bool> chosen);
  // The same for a row of a choice of several (the people picked for a chat): read as a check box.
  void setCheck(std::optional<bool> checked);

  QWidget* titleWidget() const { return title_; }
  QWidget* valueWidget() const { return value_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(100, 52); }
  // The height at `width`: a title or value that wraps there makes the row taller.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  QAccessible::Role accessibleRole() const override {
    if (!chosen_) return QAccessible::Button;
    return ofSeveral_ ? QAccessible::CheckBox : QAccessible::RadioButton;
  }
  std::optional<bool> accessibleChecked() const override { return chosen_; }
  // Read when its title is a view of its own: the texts its title and value views show, in order.
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Placement {
    double titleX = 0;
    double right = 0;
    FormRowWidths widths;
  };
  // Where the title and the value go in a row `width` wide.
  Placement placementFor(int width) const;
  void relayout();
  void replace(QWidget*& slot, QWidget* widget);
  // Its name is its title and its value text, when it has one.
  void syncAccessibleName();
  void setValueIsToggle(bool toggle);

  QWidget* title_ = nullptr;
  QWidget* value_ = nullptr;
  QWidget* leading_ = nullptr;
  bool chevron_ = false;
  bool flexibleValue_ = false;
  QString titleText_;
  QString valueText_;
  std::optional<bool> chosen_;
  bool ofSeveral_ = false;      // the choice is one of several picked together: a check box
  bool namesValue_ = false;     // the value is a toggle read by the row's title
  bool valueIsToggle_ = false;  // the value is a toggle: it is the row's Tab stop
};

}  // namespace halvoren
