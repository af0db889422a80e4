// What the chats screen's source files share: the area its background work is spawned under, a wait for a
// pushed page, and the centred ring (with an optional line) it shows while something loads.
//
//   foundation::spawn(chatsTabAwaitPush(router->push(path)), kChatsTabArea);
//   loading_ = chatsTabSpinnerBox(24, QString(), stack_);
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>

class QWidget;

namespace halvoren {

extern const QString kChatsTabArea;

// Waits for a pushed page without holding the router.
QCoro::Task<> chatsTabAwaitPush(QCoro::Task<std::any> pushed);

// A row with a ring of `size` px in the middle and, when given, a footnote beside it.
QWidget* chatsTabSpinnerBox(int size, const QString& text, QWidget* parent);

}  // namespace halvoren
