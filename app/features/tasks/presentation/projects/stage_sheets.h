// The two small sheets of the stages editor: promptStageName asks for a stage's name (a field keyed
// "stage-name-input" and an OK button; Enter submits too) and yields it trimmed, pickStageColor offers the
// ten picker colours as swatches keyed "stage-color-<name>" (the one equal to the stage's colour text
// ringed) and yields the chosen name. Both yield none when dismissed.
//
//   std::optional<QString> name = co_await promptStageName(this, s.tasksStagesRename(), stage.name);
//   std::optional<QString> color = co_await pickStageColor(this, stage.color);
//
// UI thread only; the caller checks its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class TextEditingController;

class StageNamePromptBody : public QWidget {
  Q_OBJECT

 public:
  StageNamePromptBody(const QString& initial, QWidget* parent = nullptr);
  ~StageNamePromptBody() override;
  TextEditingController* text() const { return text_; }

 private:
  TextEditingController* text_;
  QWidget* field_ = nullptr;
};

class StageColorPickerBody : public QWidget {
  Q_OBJECT

 public:
  StageColorPickerBody(const std::optional<QString>& current, QWidget* parent = nullptr);
};

QCoro::Task<std::optional<QString>> promptStageName(QPointer<QWidget> context, QString title,
                                                    QString initial);
QCoro::Task<std::optional<QString>> pickStageColor(QPointer<QWidget> context, std::optional<QString> current);

}  // namespace halvoren
