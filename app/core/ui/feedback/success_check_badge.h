// SuccessCheckBadge: a circle in the success surface colour holding a bold check mark (success screens).
//
//   auto* badge = new SuccessCheckBadge(96, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class SuccessCheckBadge : public QWidget {
  Q_OBJECT

 public:
  explicit SuccessCheckBadge(int size = 96, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_;
};

}  // namespace halvoren
