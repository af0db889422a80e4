#include "app/features/chat/compose_bar/chat_drop_overlay.h"

#include <QtGui/QPainter>

namespace halvoren {

ChatDropOverlay::ChatDropOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName("chat-drop-overlay");
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChatDropOverlay::paintEvent(QPaintEvent*) {}

}  // namespace halvoren
