// FormPlainRow: a row of a form card laid out like the kit's form row (an optional leading view, the title
// taking the free width, an optional trailing view; at least 52 px high, 16 px at the sides) that is never
// disabled as a whole, so that the buttons inside it work whether or not the row itself takes taps. With a
// tap callback a click anywhere outside those buttons calls it and the row shows a pressed veil.
//
//   auto* row = new FormPlainRow(this);
//   row->setLeading(icon);
//   row->setTitleWidget(titleColumn);
//   row->setTrailing(buttons);          // retry and remove stay usable
//
// UI thread only. Owns the views it is given.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QHBoxLayout;

namespace halvoren {

class FormPlainRow : public QWidget {
  Q_OBJECT

 public:
  explicit FormPlainRow(QWidget* parent = nullptr);

  void setLeading(QWidget* leading, Qt::Alignment alignment = Qt::AlignVCenter);
  void setTitleWidget(QWidget* title);
  void setTrailing(QWidget* trailing);
  void setMargins(int left, int top, int right, int bottom);
  void setOnTap(std::function<void()> onTap);
  bool hasOnTap() const { return static_cast<bool>(onTap_); }
  // Clicks the row as a user would.
  void tap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QHBoxLayout* layout_;
  QWidget* leading_ = nullptr;
  QWidget* title_ = nullptr;
  QWidget* trailing_ = nullptr;
  std::function<void()> onTap_;
  bool pressed_ = false;
};

}  // namespace halvoren
