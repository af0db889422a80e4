// The board's three filters, each value with the text it sends as a query parameter of the board list. The
// folder `mine` is never sent: it selects the user's own submissions instead of board cards.
//
//   api->listBoardItems(toWire(scope), toWire(sort), toWire(folder));   // folder none for `mine`
//
// Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class BoardScope { all, ideas, bugs };
enum class BoardFolder { open, inProgress, released, mine };
enum class BoardSort { top, newest };

// "ALL", "IDEA", "BUG".
QString toWire(BoardScope scope);
// "OPEN", "IN_PROGRESS", "RELEASED"; none for `mine`.
std::optional<QString> toWire(BoardFolder folder);
// "TOP", "NEW".
QString toWire(BoardSort sort);

// Every value in its order, for bars and sheets.
QList<BoardScope> allBoardScopes();
QList<BoardFolder> allBoardFolders();
QList<BoardSort> allBoardSorts();

}  // namespace halvoren
