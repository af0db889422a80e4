#include "app/features/ideas/domain/board_filters.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(BoardScope scope) {
  switch (scope) {
    case BoardScope::ideas:
      return u"IDEA"_s;
    case BoardScope::bugs:
      return u"BUG"_s;
    case BoardScope::all:
      break;
  }
  return u"ALL"_s;
}

std::optional<QString> toWire(BoardFolder folder) {
  switch (folder) {
    case BoardFolder::open:
      return u"OPEN"_s;
    case BoardFolder::inProgress:
      return u"IN_PROGRESS"_s;
    case BoardFolder::released:
      return u"RELEASED"_s;
    case BoardFolder::mine:
      break;
  }
  return std::nullopt;
}

QString toWire(BoardSort sort) { return sort == BoardSort::newest ? u"NEW"_s : u"TOP"_s; }

QList<BoardScope> allBoardScopes() { return {BoardScope::all, BoardScope::ideas, BoardScope::bugs}; }

QList<BoardFolder> allBoardFolders() {
  return {BoardFolder::open, BoardFolder::inProgress, BoardFolder::released, BoardFolder::mine};
}

QList<BoardSort> allBoardSorts() { return {BoardSort::top, BoardSort::newest}; }

}  // namespace halvoren
