#include "app/core/ui/common/accessible_pane.h"

namespace halvoren {

QString paneDescription(const QString& own) {
  // Not empty, or the reader gathers the pane's texts in its place; not the name again, which a reader
  // takes for no description at all.
  if (!own.trimmed().isEmpty()) return own;
  return QString(QChar(0x200B));
}

}  // namespace halvoren
