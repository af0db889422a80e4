#include "app/features/tasks/presentation/task_list_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/received_text.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kRowSidePadding = 16;
constexpr double kRowVerticalPadding = 10;
constexpr double kStatusIconSize = 22;
constexpr double kIconGap = 12;
constexpr double kMarkerSize = 22;
constexpr double kMetaIconSize = 13;
constexpr double kMetaGap = 2;
constexpr double kRowMinHeight = 56;
constexpr double kSectionHeight = 40;
constexpr double kCaretSize = 16;

double titleWidthOf(const TaskRowData& row, double width) {
  const double trailing = row.mark == TaskOpsMark::none ? 0 : kMarkerSize + kIconGap;
  return std::max(0.0, width - 2 * kRowSidePadding - kStatusIconSize - kIconGap - trailing);
}

QRectF markerBoxOf(double width, double height) {
  return QRectF(width - kRowSidePadding - kMarkerSize, (height - kMarkerSize) / 2, kMarkerSize, kMarkerSize);
}

// One part of the meta line: a text or an icon (with the key of its mark).
struct MetaPart {
  QString text;
  char32_t icon = 0;
  QColor color;
  QString key;
};

QRectF statusBoxOf(double height) {
  return QRectF(kRowSidePadding, height / 2 - kStatusIconSize / 2, kStatusIconSize, kStatusIconSize);
}

}  // namespace

void TaskListRows::setItems(QList<TaskListItem> items, foundation::DateTime now) {
  QHash<QString, quint64> oldVersions;
  for (int i = 0; i < items_.size(); ++i) oldVersions.insert(items_[i].key(), versions_.value(i));
  QHash<QString, TaskListItem> oldItems;
  for (const TaskListItem& item : std::as_const(items_)) oldItems.insert(item.key(), item);
  const bool dayChanged = now_.toLocal().date() != now.toLocal().date();

  items_ = std::move(items);
  now_ = now;
  indexByKey_.clear();
  versions_.clear();
  std::optional<QString> selected;
  for (int i = 0; i < items_.size(); ++i) {
    const QString key = items_[i].key();
    indexByKey_.insert(key, i);
    if (items_[i].row && items_[i].row->selected) selected = key;
    const auto old = oldItems.constFind(key);
    const bool same = old != oldItems.cend() && *old == items_[i] && !dayChanged;
    versions_.append(same ? oldVersions.value(key) : nextVersion_++);
  }
  tint_.select(selected);
  emit modelReset();
}

const TaskListItem* TaskListRows::itemOfKey(const QString& key) const {
  const auto index = indexOfKey(key);
  return index ? &items_[*index] : nullptr;
}

void TaskListRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

std::optional<int> TaskListRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

quint64 TaskListRows::rowVersion(int index) const { return versions_.value(index); }

double TaskListRows::estimatedHeight(int index) const {
  return items_[index].row ? kRowMinHeight : kSectionHeight;
}

double TaskListRows::measure(int index, double width, const QWidget* view) const {
  const TaskListItem& item = items_[index];
  if (!item.row) return kSectionHeight;
  const TaskRowData& row = *item.row;
  const double titleWidth = titleWidthOf(row, width);
  double height = textHeight(row.task.title, kitFont(view, TextStyles::body), titleWidth, {.maxLines = 2});
  const bool hasMeta = !metaTexts(row, view).isEmpty() || row.task.isConfidential || row.task.templateId;
  if (hasMeta) height += kMetaGap + textHeight(u"Ag"_s, kitFont(view, TextStyles::footnote), titleWidth);
  return std::max(kRowMinHeight, height + 2 * kRowVerticalPadding);
}

QStringList TaskListRows::metaTexts(const TaskRowData& row, const QWidget* view) const {
  const TasksScreensStrings strings = TasksScreensStrings::of(view);
  const QString localeName = textsLocaleName(view);
  QStringList parts;
  if (auto due = taskDueLabel(strings, localeName, row.task.dueAt, now_)) parts << *due;
  if (row.scopeLabel) {
    parts << receivedRun(*row.scopeLabel);
  } else if (row.task.scopeType == u"MINISTRY"_s) {
    parts << strings.tasksScopeMinistry();
  } else if (row.task.scopeType == u"GROUP"_s) {
    parts << strings.tasksScopeGroup();
  }
  if (row.task.helpingOnly) parts << strings.tasksRowHelping();
  return parts;
}

namespace {

QList<MetaPart> metaPartsOf(const TaskListRows& rows, const TaskRowData& row, const QWidget* view,
                            const foundation::DateTime& now) {
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);
  const bool overdue = row.task.isOverdue(now);
  QList<MetaPart> meta;
  const QStringList texts = rows.metaTexts(row, view);
  for (int i = 0; i < texts.size(); ++i) {
    const bool isDue = i == 0 && row.task.dueAt;
    if (i > 0) meta.append({u" · "_s, 0, k.labelSecondary, {}});
    meta.append({texts[i], 0, isDue && overdue ? c.destructive : k.labelSecondary, {}});
  }
  if (row.task.isConfidential) {
    if (!meta.isEmpty()) meta.append({u"  "_s, 0, k.labelSecondary, {}});
    meta.append({{}, TaskGlyphs::confidential, k.labelTertiary, TaskListRows::confidentialMarkerPart});
  }
  if (row.task.templateId) {
    if (!meta.isEmpty()) meta.append({u"  "_s, 0, k.labelSecondary, {}});
    meta.append({{}, TaskGlyphs::servingRotation, c.accent, TaskListRows::dutyMarkerPart});
  }
  return meta;
}

}  // namespace

void TaskListRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  const TaskListItem& item = items_[index];
  const QWidget* view = paint.view;
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);
  const QRectF box = paint.rect;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);

  if (item.header) {
    const TaskListSection& s = *item.header;
    const QColor tone = s.warning ? c.warning : k.labelSecondary;
    double x = box.left() + kRowSidePadding;
    if (s.collapsed) {
      paintIcon(p, QRectF(x, box.center().y() - kCaretSize / 2, kCaretSize, kCaretSize),
                *s.collapsed ? TaskGlyphs::caretRight : TaskGlyphs::caretDown, kCaretSize, tone);
      x += kCaretSize + 6;
    }
    const QFont font = kitFont(view, TextStyles::footnoteMedium);
    drawText(p, QRectF(x, box.top(), box.right() - kRowSidePadding - x, box.height()), s.text, font, tone,
             {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    p.restore();
    return;
  }

  const TaskRowData& row = *item.row;
  paintPaneSelection(p, box, tint_.strength(items_[index].key(), view), view);

  const bool overdue = row.task.isOverdue(now_);
  const double titleWidth = titleWidthOf(row, box.width());
  const double textLeft = box.left() + kRowSidePadding + kStatusIconSize + kIconGap;
  const QFont titleFont = kitFont(view, TextStyles::body);
  const QFont metaFont = kitFont(view, TextStyles::footnote);

  const QList<MetaPart> meta = metaPartsOf(*this, row, view, now_);
  const double titleHeight = textHeight(row.task.title, titleFont, titleWidth, {.maxLines = 2});
  const double metaHeight = meta.isEmpty() ? 0 : kMetaGap + textHeight(u"Ag"_s, metaFont, titleWidth);
  const double top = box.top() + (box.height() - titleHeight - metaHeight) / 2;

  paintIcon(p, statusBoxOf(box.height()).translated(box.topLeft()), taskStatusIcon(row.task.status),
            kStatusIconSize, overdue ? c.destructive : k.labelSecondary, IconStyle::regular,
            taskStatusLabel(TasksScreensStrings::of(view), row.task.status));
  drawText(p, QRectF(textLeft, top, titleWidth, titleHeight), row.task.title, titleFont, c.textPrimary,
           {.maxLines = 2});

  if (!meta.isEmpty()) {
    const double metaTop = top + titleHeight + kMetaGap;
    const double lineHeight = metaHeight - kMetaGap;
    double x = textLeft;
    const double right = textLeft + titleWidth;
    for (const MetaPart& part : meta) {
      if (x >= right) break;
      if (part.icon) {
        paintIcon(p, QRectF(x, metaTop + (lineHeight - kMetaIconSize) / 2, kMetaIconSize, kMetaIconSize),
                  part.icon, kMetaIconSize, part.color);
        x += kMetaIconSize;
        continue;
      }
      const double w = textWidth(part.text, metaFont);
      drawText(p, QRectF(x, metaTop, right - x, lineHeight), part.text, metaFont, part.color,
               {.maxLines = 1, .wrap = false});
      x += w;
    }
  }

  const QRectF marker = markerBoxOf(box.width(), box.height()).translated(box.topLeft());
  if (row.mark == TaskOpsMark::failed) {
    paintIcon(p, marker, TaskGlyphs::opFailed, kMarkerSize, c.destructive);
  } else if (row.mark == TaskOpsMark::pending) {
    paintIcon(p, marker, TaskGlyphs::opPending, kMarkerSize, k.labelTertiary);
  }
  p.restore();
}

QList<TaskListRows::Marker> TaskListRows::markersOf(int index, double width, const QWidget* view) const {
  const TaskListItem& item = items_[index];
  if (!item.row) return {};
  const TaskRowData& row = *item.row;
  const TasksScreensStrings strings = TasksScreensStrings::of(view);
  const double height = measure(index, width, view);
  QList<Marker> marks;
  if (row.task.isOverdue(now_))
    marks.append({overdueMarkerPart, strings.tasksMyDayOverdue(), statusBoxOf(height), false});

  const QList<MetaPart> meta = metaPartsOf(*this, row, view, now_);
  if (!meta.isEmpty()) {
    const double titleWidth = titleWidthOf(row, width);
    const QFont titleFont = kitFont(view, TextStyles::body);
    const QFont metaFont = kitFont(view, TextStyles::footnote);
    const double titleHeight = textHeight(row.task.title, titleFont, titleWidth, {.maxLines = 2});
    const double lineHeight = textHeight(u"Ag"_s, metaFont, titleWidth);
    const double metaTop = (height - titleHeight - kMetaGap - lineHeight) / 2 + titleHeight + kMetaGap;
    const double textLeft = kRowSidePadding + kStatusIconSize + kIconGap;
    double x = textLeft;
    for (const MetaPart& part : meta) {
      if (x >= textLeft + titleWidth) break;
      if (!part.icon) {
        x += textWidth(part.text, metaFont);
        continue;
      }
      const QRectF box(x, metaTop + (lineHeight - kMetaIconSize) / 2, kMetaIconSize, kMetaIconSize);
      const QString name = part.key == confidentialMarkerPart ? strings.tasksRowConfidential()
                                                              : strings.tasksRowServingRotation();
      marks.append({part.key, name, box, false});
      x += kMetaIconSize;
    }
  }

  if (row.mark == TaskOpsMark::failed) {
    marks.append({failedMarkerPart, strings.tasksRowOpFailed(), markerBoxOf(width, height), true});
  } else if (row.mark == TaskOpsMark::pending) {
    marks.append({pendingMarkerPart, strings.tasksRowOpPending(), markerBoxOf(width, height), false});
  }
  return marks;
}

QString TaskListRows::accessibleText(int index, double width, const QWidget* view) const {
  const TaskListItem& item = items_[index];
  if (item.header) return item.header->text;
  // The status the row's icon shows is said after the title, as a sighted member reads the icon.
  QStringList parts{receivedRun(item.row->task.title),
                    taskStatusLabel(TasksScreensStrings::of(view), item.row->task.status)};
  parts << metaTexts(*item.row, view);
  for (const Marker& mark : markersOf(index, width, view)) parts << mark.name;
  return parts.join(u", "_s);
}

QString TaskListRows::hitTest(int index, QPointF pos, double width, const QWidget* view) const {
  const TaskListItem& item = items_[index];
  if (item.header) return item.header->collapsed ? sectionPart : QString();
  for (const Marker& mark : markersOf(index, width, view)) {
    // The failed mark is tapped: it gets a finger-sized target.
    const QRectF target =
        mark.pressable ? mark.box.adjusted(-kIconGap, -kIconGap, kRowSidePadding, kIconGap) : mark.box;
    if (target.contains(pos)) return mark.key;
  }
  return {};
}

}  // namespace halvoren
