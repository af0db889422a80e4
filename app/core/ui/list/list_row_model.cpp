#include "app/core/ui/list/list_row_model.h"

namespace halvoren {

quint64 ListRowModel::rowVersion(int) const { return 0; }

double ListRowModel::estimatedHeight(int) const { return 48; }

QString ListRowModel::hitTest(int, QPointF, double, const QWidget*) const { return {}; }

QString ListRowModel::selectableText(int) const { return {}; }

int ListRowModel::textPositionAt(int index, QPointF pos, double, const QWidget*) const {
  // Without a text layout of its own a row selects whole: from a point above it, its start; else its end.
  return pos.y() < 0 ? 0 : int(selectableText(index).size());
}

QString ListRowModel::accessibleText(int index, double, const QWidget*) const {
  return selectableText(index);
}

bool ListRowModel::isAccessibleHeading(int) const { return false; }

std::optional<bool> ListRowModel::accessibleChecked(int) const { return std::nullopt; }

QList<ListRowAccessiblePart> ListRowModel::accessibleParts(int, double, const QWidget*) const { return {}; }

QString ListRowModel::accessibleFocusKey() const { return {}; }

QString ListRowModel::spokenRow(const QStringList& texts) {
  QStringList shown;
  for (const QString& text : texts) {
    if (!text.trimmed().isEmpty()) shown.append(text);
  }
  return shown.join(QStringLiteral(", "));
}

}  // namespace halvoren
