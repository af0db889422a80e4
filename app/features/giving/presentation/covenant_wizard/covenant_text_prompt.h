// promptCovenantText: the sheet in which the member writes a question or a reason: a fresh text field
// ("covenant-prompt-field") with its label, an optional note, a counter and a cap at `maxLength`, and a
// submit button ("covenant-prompt-submit") enabled only while the trimmed text has at least `minLength`
// characters. Completes with the trimmed text when submitted, with nothing when the sheet is closed
// otherwise.
//
//   std::optional<QString> text = co_await promptCovenantText(this, {.title = t.covenantWizardQuestionTitle(),
//                                                                     .minLength = 10, .maxLength = 2000, …});
//   if (!alive || !text) co_return;
//
// UI thread only; the awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;
class TextEditingController;

struct CovenantPromptOptions {
  QString title;
  QString fieldLabel;
  std::optional<QString> note;
  int maxLength = 0;
  int minLength = 0;
  QString submitLabel;
};

// The body of the sheet; its field and button.
class CovenantPromptBody : public QWidget {
  Q_OBJECT

 public:
  CovenantPromptBody(const CovenantPromptOptions& options, QWidget* parent = nullptr);
  ~CovenantPromptBody() override;

  HalvorenTextField* field() const { return field_; }
  PrimaryButton* submit() const { return submit_; }
  // The text as it would be sent.
  QString trimmedText() const;
  bool canSubmit() const;

 private:
  void textChanged();

  std::unique_ptr<TextEditingController> controller_;
  HalvorenTextField* field_;
  PrimaryButton* submit_;
  int minLength_;
};

QCoro::Task<std::optional<QString>> promptCovenantText(QWidget* context, CovenantPromptOptions options);

}  // namespace halvoren
