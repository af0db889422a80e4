// HalvorenInfoRow: a read-only fact: a label over its value (and an optional trailing view); tappable only
// with a callback. A row with a trailing view stays enabled without one, so that its trailing button takes
// taps and keys: it is then a Tab stop read as its label and value ("INN, 7701234567"), and the trailing
// button the next stop.
//
//   auto* phone = new HalvorenInfoRow(u"Phone"_s, u"+7 900 123-45-67"_s, this);
//   phone->setOnTap([this] { copyPhone(); });
//
// UI thread only. Owns the trailing view.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <optional>

namespace halvoren {

class HalvorenInfoRow : public TapTarget {
  Q_OBJECT

 public:
  HalvorenInfoRow(QString label, QString value, QWidget* parent = nullptr);

  void setValueColor(std::optional<QColor> color);
  void setValueMaxLines(int lines);
  void setTrailing(QWidget* trailing);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }

  // Without a tap it is a fact, not a button: a reader says no press it cannot make.
  QAccessible::Role accessibleRole() const override {
    return hasOnTap() ? QAccessible::Button : QAccessible::StaticText;
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void callbacksChanged() override { updateSaid(); }

 private:
  double textWidthFor(double width) const;
  // A row read as a text is said by its name alone (a reader leaves a label's description out): the value
  // joins the label there. A button keeps the label as its name and the value as its description.
  void updateSaid();

  QString label_;
  QString value_;
  std::optional<QColor> valueColor_;
  int valueMaxLines_ = 1;
  QWidget* trailing_ = nullptr;
};

}  // namespace halvoren
