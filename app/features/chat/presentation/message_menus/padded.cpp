#include "app/features/chat/presentation/message_menus/padded.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace halvoren {

QWidget* padded(QWidget* child, QMargins margins, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(margins);
  column->setSpacing(0);
  column->addWidget(child);
  return box;
}

}  // namespace halvoren
