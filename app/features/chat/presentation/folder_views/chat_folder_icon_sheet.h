// The folder icon picker: a sheet (72 % of the window's height) with a search field and a grid of the icon
// table's glyphs, six to a row; the current key's cell is marked. Choosing a cell closes the sheet with its
// key.
//
//   std::optional<QString> key = co_await showChatFolderIconSheet(this, folder.iconKey);
//   if (!alive || !key) co_return;                 // closed without a choice: the caller keeps its icon
//
// The search matches the icon names of the current language and the keys themselves, as the user types.
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class KitLabel;
class TextEditingController;

// The body of the picker sheet: the field and the grid.
class ChatFolderIconSheetBody : public QWidget {
  Q_OBJECT

 public:
  ChatFolderIconSheetBody(std::optional<QString> current, QWidget* parent = nullptr);

  TextEditingController* search() const { return search_; }
  // The keys of the cells shown, in order.
  const QList<QString>& shownKeys() const { return shown_; }

 private:
  void rebuildGrid();

  std::optional<QString> current_;
  TextEditingController* search_;
  QWidget* scroll_ = nullptr;
  QWidget* grid_ = nullptr;
  KitLabel* empty_ = nullptr;
  QString query_;
  QList<QString> shown_;
};

QCoro::Task<std::optional<QString>> showChatFolderIconSheet(QWidget* context, std::optional<QString> current);

}  // namespace halvoren
