// PollComposerForm: the form of a new poll (the attach sheet's poll tab): a question, two to ten options,
// and the multiple-answers and anonymous switches. "Create" is enabled while the trimmed question is not
// empty and at least two trimmed options are not empty; it hands back a PollDraft and sends nothing.
//
//   auto* form = new PollComposerForm(this);
//   form->setOnSubmit([this](const PollDraft& d) { closeWith(d); });
//
// Keys: "poll-question", "poll-option-" + position, "poll-option-remove-" + position, "poll-add-option",
// "poll-multi-choice", "poll-anonymous", "poll-create" (positions from 0). The form keeps its content after
// a submit. UI thread only; it owns its text controllers.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace halvoren {

class HalvorenSwitch;
class PrimaryButton;
class TapTarget;
class TextEditingController;

inline constexpr int kPollMinOptions = 2;
inline constexpr int kPollMaxOptions = 10;

struct PollDraft {
  QString question;
  QStringList options;
  bool multiChoice = false;
  bool anonymous = false;
  bool operator==(const PollDraft&) const = default;
};

// The draft of these texts (trimmed, blank options left out, equal options kept), or none while the
// question is blank or fewer than two options are filled.
std::optional<PollDraft> pollDraftOf(const QString& question, const QStringList& options, bool multiChoice,
                                     bool anonymous);

class PollComposerForm : public QWidget {
  Q_OBJECT

 public:
  explicit PollComposerForm(QWidget* parent = nullptr);
  ~PollComposerForm() override;

  void setOnSubmit(std::function<void(const PollDraft&)> onSubmit) { onSubmit_ = std::move(onSubmit); }

  void addOption();
  void removeOption(int index);
  void submit();
  int optionCount() const { return int(options_.size()); }
  bool canSubmit() const;
  TextEditingController* questionController() const { return question_.get(); }
  TextEditingController* optionController(int index) const { return options_.at(size_t(index)).get(); }

 private:
  std::optional<PollDraft> draft() const;
  void rebuildOptions();
  void refresh();

  std::unique_ptr<TextEditingController> question_;
  std::vector<std::unique_ptr<TextEditingController>> options_;
  bool multiChoice_ = false;
  bool anonymous_ = false;
  std::function<void(const PollDraft&)> onSubmit_;
  QVBoxLayout* optionRows_;
  TapTarget* add_;
  HalvorenSwitch* multi_;
  HalvorenSwitch* anon_;
  PrimaryButton* create_;
};

}  // namespace halvoren
