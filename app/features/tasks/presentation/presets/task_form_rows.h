// The building blocks of the task editor and the preset form: the small semibold section label, the picker
// row (an accent icon, the row's name, its current value at the end cut with an ellipsis, a chevron), the
// checklist of a form (rows with a remove button over a one-line input) and the tag pills.
//
//   layout->addWidget(taskSectionLabel(s.taskEditorPriority()));
//   card = new HalvorenFormCard({taskPickerRow(0xE4C4, s.taskEditorAssignee(), label,
//   u"task-editor-assignee"_s,
//                                              [this] { pickAssignee(); })}, this);
//
// UI thread only.
#pragma once

#include "app/core/ui/inputs/halvoren_choice_pills.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class HalvorenChoicePills;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;
class TextEditingController;

KitLabel* taskSectionLabel(const QString& text, QWidget* parent = nullptr);

HalvorenFormRow* taskPickerRow(char32_t icon, const QString& title, const QString& value, const QString& key,
                               std::function<void()> onTap, QWidget* parent = nullptr);

// The checklist texts of a form: one row per item keyed `keyPrefix` + "-" + position with a remove button
// (`keyPrefix` + "-remove-" + position), then the input (`keyPrefix` + "-input") bound to `input`, whose
// Enter runs `onSubmit`. The screen keeps the items and calls setItems after every change.
class TaskChecklistEditor : public QWidget {
  Q_OBJECT

 public:
  TaskChecklistEditor(QString keyPrefix, QString inputLabel, QString removeLabel,
                      TextEditingController* input, QWidget* parent = nullptr);
  ~TaskChecklistEditor() override;

  void setItems(const QList<QString>& items);
  void setOnRemove(std::function<void(int)> onRemove) { onRemove_ = std::move(onRemove); }
  void setOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }
  HalvorenTextField* field() const { return field_; }

 private:
  const QString keyPrefix_;
  const QString removeLabel_;
  std::function<void(int)> onRemove_;
  std::function<void()> onSubmit_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* card_ = nullptr;
  HalvorenTextField* field_ = nullptr;
};

// The workspace's tags as multiple-choice pills "#name", sorted by name (code-unit order), each keyed
// `keyPrefix` + id, under the section label; nothing at all while there are no tags. Ids of the selection
// without a name are shown nowhere.
class TaskTagPills : public QWidget {
  Q_OBJECT

 public:
  TaskTagPills(QString keyPrefix, QString title, QWidget* parent = nullptr);

  void setTags(const QHash<qint64, QString>& names, const QList<qint64>& selected);
  void setOnToggle(std::function<void(qint64)> onToggle) { onToggle_ = std::move(onToggle); }

 private:
  const QString keyPrefix_;
  QList<ChoicePill> options_;
  std::function<void(qint64)> onToggle_;
  HalvorenChoicePills* pills_ = nullptr;
};

// The selection after a tap on tag `id`: without it when it was there, else with it at the end.
QList<qint64> toggledTagIds(QList<qint64> selected, qint64 id);

}  // namespace halvoren
