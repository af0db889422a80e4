// TaskPresetStrip: the one-line, sideways-scrolling row of pills at the top of the task create sheet
// ("task-preset-strip"): one pill per preset ("task-preset-pill-<id>", the selected one tinted), or, without
// presets, the title suggestions ("task-preset-suggestion-<index>"); then the "Manage" pill
// ("task-preset-manage") when a manage action is given. Without presets and suggestions it takes no space.
//
//   strip->setContent({.presets = presets, .selectedPresetId = 9, .suggestions = suggestions,
//                      .onPreset = …, .onSuggestion = …, .onManage = canManage ? manage : nullptr});
//
// What a tap does is the sheet's. UI thread only.
#pragma once

#include "app/features/tasks/domain/task_preset.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <functional>
#include <optional>

class QHBoxLayout;

namespace halvoren {

struct TaskPresetStripContent {
  QList<TaskPreset> presets;
  std::optional<qint64> selectedPresetId;
  QList<QString> suggestions;
  std::function<void(const TaskPreset&)> onPreset;
  std::function<void(const QString&)> onSuggestion;
  std::function<void()> onManage;
};

class TaskPresetStrip : public ScrollPageArea {
  Q_OBJECT

 public:
  explicit TaskPresetStrip(QWidget* parent = nullptr);

  void setContent(TaskPresetStripContent content);
  // The object names of the pills shown, in order.
  QStringList pillKeys() const;
  // Whether the pill `key` is drawn selected.
  bool isPillSelected(const QString& key) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  QWidget* row_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  bool empty_ = true;
};

}  // namespace halvoren
