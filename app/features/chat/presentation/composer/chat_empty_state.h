// ChatEmptyState: the greeting card in the middle of a conversation without messages: the hatching chick,
// the title and the subtitle on glass, fading and growing in once when shown.
//
//   auto* empty = new ChatEmptyState(strings.chatEmptyTitle(), strings.chatEmptySubtitle(), this);
//
// The entrance runs on the widget's clock. UI thread only.
#pragma once

#include "app/core/motion/clock_animation.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class ChatEmptyState : public QWidget {
  Q_OBJECT

 public:
  ChatEmptyState(QString title, QString subtitle, QWidget* parent = nullptr);
  ~ChatEmptyState() override;

  // 0 → 1 over 300 ms after it is first shown.
  double entrance() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QSizeF cardSize() const;

  QString title_;
  QString subtitle_;
  bool shown_ = false;
  std::unique_ptr<ClockAnimation> entrance_;
};

}  // namespace halvoren
