// showEmojiPickerSheet: the sheet behind the reaction bar's "more" button: a title above a grid of emojis,
// 60 % of the window's height; a pick closes it with that emoji.
//
//   std::optional<QString> emoji = co_await showEmojiPickerSheet(this, strings.messageMenuAllReactions());
//
// Completes with none when the sheet is dismissed or the context is gone before it opens. The grid's cells
// are keyed "emoji-picker-" + the emoji. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// The emojis the grid offers, in order.
const QStringList& emojiPickerChoices();

class EmojiPickerGrid : public QWidget {
  Q_OBJECT

 public:
  EmojiPickerGrid(QString title, QWidget* parent = nullptr);
  void setOnPick(std::function<void(const QString&)> onPick) { onPick_ = std::move(onPick); }

 private:
  std::function<void(const QString&)> onPick_;
};

QCoro::Task<std::optional<QString>> showEmojiPickerSheet(QPointer<QWidget> context, QString title);

}  // namespace halvoren
