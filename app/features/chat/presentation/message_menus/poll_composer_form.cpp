#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/presentation/message_menus/boxed_text_field.h"
#include "app/features/chat/presentation/message_menus/icon_text_button.h"
#include "app/l10n/chat_message_menus_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr char32_t kRemoveGlyph = 0xE32C;  // minus-circle
constexpr char32_t kAddGlyph = 0xE3D4;     // plus
constexpr double kRemoveIcon = 24;
constexpr double kRemoveInk = 20;

class RemoveOptionButton : public TapTarget {
 public:
  explicit RemoveOptionButton(QWidget* parent) : TapTarget(parent) { setFixedSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPointF c = box.center();
    paintIcon(p, QRectF(c.x() - kRemoveIcon / 2, c.y() - kRemoveIcon / 2, kRemoveIcon, kRemoveIcon),
              kRemoveGlyph, kRemoveIcon, colors(this).error);
    QPainterPath ink;
    ink.addEllipse(c, kRemoveInk, kRemoveInk);
    paintInk(p, ink);
  }
};

QHBoxLayout* toggleRow(QVBoxLayout* column, const QString& label, HalvorenSwitch* toggle, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 0, 0, 0);
  auto* text = new KitLabel(
      label, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, parent);
  text->setMaxLines(2);
  row->addWidget(text, 1);
  row->addWidget(toggle);
  column->addLayout(row);
  return row;
}

}  // namespace

std::optional<PollDraft> pollDraftOf(const QString& question, const QStringList& options, bool multiChoice,
                                     bool anonymous) {
  PollDraft draft{question.trimmed(), {}, multiChoice, anonymous};
  for (const QString& option : options) {
    const QString text = option.trimmed();
    if (!text.isEmpty()) draft.options.append(text);
  }
  if (draft.question.isEmpty() || draft.options.size() < kPollMinOptions) return std::nullopt;
  if (draft.options.size() > kPollMaxOptions) draft.options = draft.options.mid(0, kPollMaxOptions);
  return draft;
}

PollComposerForm::PollComposerForm(QWidget* parent)
    : QWidget(parent), question_(std::make_unique<TextEditingController>()) {
  setObjectName(QStringLiteral("poll-composer"));
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(10);
  auto* title = new KitLabel(
      s.pollComposerTitle(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      this);
  column->addWidget(title);
  auto* question = new BoxedTextField(question_.get(), s.pollComposerQuestionHint(), this);
  question->setObjectName(QStringLiteral("poll-question"));
  column->addWidget(question);
  connect(question_.get(), &TextEditingController::changed, this, [this] { refresh(); });
  optionRows_ = new QVBoxLayout;
  optionRows_->setSpacing(8);
  column->addLayout(optionRows_);
  add_ = new IconTextButton(kAddGlyph, s.pollComposerAddOption(), this);
  add_->setObjectName(QStringLiteral("poll-add-option"));
  add_->setOnTap([this] { addOption(); });
  column->addWidget(add_);
  multi_ = new HalvorenSwitch(HalvorenSwitch::Size::compact, this);
  multi_->setObjectName(QStringLiteral("poll-multi-choice"));
  multi_->setAccessibleName(s.pollComposerMultipleAnswers());
  multi_->setOnChanged([this](bool on) {
    multiChoice_ = on;
    multi_->setOn(on);
  });
  toggleRow(column, s.pollComposerMultipleAnswers(), multi_, this);
  anon_ = new HalvorenSwitch(HalvorenSwitch::Size::compact, this);
  anon_->setObjectName(QStringLiteral("poll-anonymous"));
  anon_->setAccessibleName(s.pollComposerAnonymous());
  anon_->setOnChanged([this](bool on) {
    anonymous_ = on;
    anon_->setOn(on);
  });
  toggleRow(column, s.pollComposerAnonymous(), anon_, this);
  column->addSpacing(6);
  create_ = new PrimaryButton(s.pollComposerCreate(), this);
  create_->setObjectName(QStringLiteral("poll-create"));
  column->addWidget(create_);
  column->addStretch();
  for (int i = 0; i < kPollMinOptions; ++i) options_.push_back(std::make_unique<TextEditingController>());
  for (const auto& option : options_)
    connect(option.get(), &TextEditingController::changed, this, [this] { refresh(); });
  rebuildOptions();
}

PollComposerForm::~PollComposerForm() {
  // The fields go before the controllers they edit.
  qDeleteAll(findChildren<BoxedTextField*>());
}

void PollComposerForm::addOption() {
  if (optionCount() >= kPollMaxOptions) return;
  options_.push_back(std::make_unique<TextEditingController>());
  connect(options_.back().get(), &TextEditingController::changed, this, [this] { refresh(); });
  rebuildOptions();
}

void PollComposerForm::removeOption(int index) {
  if (optionCount() <= kPollMinOptions || index < 0 || index >= optionCount()) return;
  std::unique_ptr<TextEditingController> gone = std::move(options_[size_t(index)]);
  options_.erase(options_.begin() + index);
  rebuildOptions();
  gone.release()->deleteLater();  // its field is deleted later too
}

void PollComposerForm::rebuildOptions() {
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(this);
  while (QLayoutItem* item = optionRows_->takeAt(0)) {
    if (QLayout* row = item->layout()) {
      while (QLayoutItem* inner = row->takeAt(0)) {
        if (QWidget* w = inner->widget()) {
          w->hide();
          w->deleteLater();
        }
        delete inner;
      }
    }
    delete item;
  }
  const bool removable = optionCount() > kPollMinOptions;
  for (int i = 0; i < optionCount(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* field = new BoxedTextField(options_[size_t(i)].get(),
                                     s.pollComposerOptionHint() + QString::number(i + 1), this);
    field->setObjectName(QStringLiteral("poll-option-") + QString::number(i));
    row->addWidget(field, 1);
    if (removable) {
      auto* remove = new RemoveOptionButton(this);
      remove->setObjectName(QStringLiteral("poll-option-remove-") + QString::number(i));
      remove->setOnTap([this, i] { removeOption(i); });
      row->addWidget(remove, 0, Qt::AlignVCenter);
    }
    optionRows_->addLayout(row);
  }
  refresh();
}

std::optional<PollDraft> PollComposerForm::draft() const {
  QStringList texts;
  for (const auto& option : options_) texts.append(option->text());
  return pollDraftOf(question_->text(), texts, multiChoice_, anonymous_);
}

bool PollComposerForm::canSubmit() const { return draft().has_value(); }

void PollComposerForm::refresh() {
  add_->setVisible(optionCount() < kPollMaxOptions);
  if (canSubmit())
    create_->setOnPressed([this] { submit(); });
  else
    create_->setOnPressed({});
}

void PollComposerForm::submit() {
  const std::optional<PollDraft> d = draft();
  if (d && onSubmit_) onSubmit_(*d);
}

}  // namespace halvoren
