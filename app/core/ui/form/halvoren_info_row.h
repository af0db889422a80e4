// HalvorenInfoRow: a read-only fact: a label over its value (and an optional trailing view); tappable only
// with a callback.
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

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double textWidthFor(double width) const;

  QString label_;
  QString value_;
  std::optional<QColor> valueColor_;
  int valueMaxLines_ = 1;
  QWidget* trailing_ = nullptr;
};

}  // namespace halvoren
