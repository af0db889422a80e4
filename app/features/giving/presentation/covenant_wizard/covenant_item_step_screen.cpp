#include "app/features/giving/presentation/covenant_wizard/covenant_item_step_screen.h"

#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/inputs/press_beside_controls.h"
#include "app/features/giving/domain/covenant_body_text_blocks.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_buttons.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_marks.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_shared_views.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_wizard_strings.h"
#include "app/l10n/received_text.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The action when not busy; none (a disabled control) while busy.
std::function<void()> itemStepUnlessBusy(bool busy, const std::function<void()>& action) {
  return busy ? std::function<void()>() : action;
}

}  // namespace

CovenantItemStepScreen::CovenantItemStepScreen(CovenantItemStepData data, CovenantItemStepActions actions,
                                               QWidget* parent)
    : QWidget(parent), data_(std::move(data)), actions_(std::move(actions)) {
  setObjectName(u"covenant-step"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void CovenantItemStepScreen::setData(CovenantItemStepData data, CovenantItemStepActions actions) {
  const bool sameItem = data.index >= 0 && data.index < data.items.size() && data_.index >= 0 &&
                        data_.index < data_.items.size() &&
                        data.items[data.index].key == data_.items[data_.index].key;
  if (!sameItem) expanded_ = false;
  data_ = std::move(data);
  actions_ = std::move(actions);
  rebuild();
}

void CovenantItemStepScreen::toggleExpanded() {
  expanded_ = !expanded_;
  rebuild();
}

void CovenantItemStepScreen::mousePressEvent(QMouseEvent* event) {
  dropKeyboardOnPressBeside(this, event);
  QWidget::mousePressEvent(event);
}

void CovenantItemStepScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  announceItem();
}

// The card's texts are no Tab stops and the keyboard stays on the step's buttons as the items go by: told
// here, the member hears what "I agree" agrees to before pressing it, and each next item as it comes.
void CovenantItemStepScreen::announceItem() {
  if (!isVisible() || data_.items.isEmpty()) return;
  const int index = std::clamp(data_.index, 0, static_cast<int>(data_.items.size()) - 1);
  const CommitmentItem& item = data_.items[index];
  if (item.key == announcedKey_) return;
  announcedKey_ = item.key;
  const CovenantWizardStrings t = CovenantWizardStrings::of(this);
  QStringList words{item.title};
  if (const QString summary = covenantTrimmed(item.summary); !summary.isEmpty()) {
    words << summary;
  } else {
    for (const CovenantTextBlock& block : parseCovenantBlocks(item.body)) words << block.text;
  }
  const QString said = t.covenantWizardStepOf(index + 1, static_cast<int>(data_.items.size())) + u". "_s +
                       receivedRuns(words, u". ");
  // Once the keyboard has settled on the new step's button (the old one goes with its page): a reader
  // cuts what it is saying when the focus moves, and would cut the item short.
  QMetaObject::invokeMethod(
      this,
      [self = QPointer<CovenantItemStepScreen>(this), said] {
        if (self && self->isVisible()) announceAccessibly(self, said);
      },
      Qt::QueuedConnection);
}

void CovenantItemStepScreen::rebuild() {
  if (data_.items.isEmpty()) return;
  const int index = std::clamp(data_.index, 0, static_cast<int>(data_.items.size()) - 1);
  const CommitmentItem& item = data_.items[index];
  const int count = static_cast<int>(data_.items.size());
  const CovenantWizardStrings t = CovenantWizardStrings::of(parentWidget() ? parentWidget() : this);

  // Read out as the step it is ("Item 2 of 5"), which also names it for the end-to-end runs.
  setAccessibleName(t.covenantWizardStepOf(index + 1, count));
  if (page_) {
    page_->hide();
    page_->deleteLater();
  }
  page_ = new CovenantPage({.title = data_.campaignTitle,
                            .subtitle = t.covenantWizardStepOf(index + 1, count),
                            .onBack = actions_.back},
                           this);
  layout()->addWidget(page_);
  QVBoxLayout* content = page_->content();
  content->addWidget(new CovenantProgressSegments(data_.items, index, page_));
  if (covenantItemAsked(item)) {
    auto* note = new FeedbackInline(FeedbackKind::info, t.covenantWizardQuestionBadge(), page_);
    note->setObjectName(u"covenant-question-badge"_s);
    content->addWidget(note);
  }

  QWidget* card = buildItemCard(item, index);
  content->addWidget(card);

  addActions(content, item, index);
  announceItem();
}

// The item's card: its number and title, its summary (or body), its scriptures, and "More" for the full body.
QWidget* CovenantItemStepScreen::buildItemCard(const CommitmentItem& item, int index) {
  const CovenantWizardStrings t = CovenantWizardStrings::of(parentWidget() ? parentWidget() : this);
  auto* card = new CovenantCard(page_);
  QVBoxLayout* column = card->column();
  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(new CovenantStepNumberBadge(index + 1, card), 0, Qt::AlignTop);
  auto* title = new KitLabel(
      item.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
  title->setObjectName(u"covenant-item-title"_s);
  title->setMaxLines(0);
  head->addWidget(title, 1);
  column->addLayout(head);
  const QString summary = covenantTrimmed(item.summary);
  if (!summary.isEmpty()) {
    auto* text = new KitLabel(
        summary, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
    text->setObjectName(u"covenant-item-summary"_s);
    text->setMaxLines(0);
    column->addWidget(text);
  } else {
    column->addWidget(makeCovenantBodyText(item.body, kCovenantItemBodyStyle, u"covenant-item-body"_s, card));
  }
  const QStringList references = covenantScriptures(item.scriptures);
  if (!references.isEmpty()) column->addWidget(new CovenantChipWrap(references, card));
  if (!summary.isEmpty()) {
    column->addWidget(new CovenantHairline(card));
    QPointer<CovenantItemStepScreen> self(this);
    auto* more = new CovenantInlineLinkRow(
        expanded_ ? t.covenantWizardCollapse() : t.covenantWizardMore(),
        expanded_ ? CovenantGlyphs::fold : CovenantGlyphs::unfold,
        [self] {
          if (self) self->toggleExpanded();
        },
        card);
    more->setObjectName(u"covenant-item-more"_s);
    column->addWidget(more);
    if (expanded_)
      column->addWidget(makeCovenantBodyText(item.body, std::nullopt, u"covenant-item-body"_s, card));
  }
  return card;
}

// Agree (or the agreed mark), ask a question, the step's navigation and decline.
void CovenantItemStepScreen::addActions(QVBoxLayout* content, const CommitmentItem& item, int index) {
  const CovenantWizardStrings t = CovenantWizardStrings::of(parentWidget() ? parentWidget() : this);
  const bool isLast = index == static_cast<int>(data_.items.size()) - 1;
  const bool busy = data_.busy;
  if (covenantItemAgreed(item)) {
    content->addWidget(new CovenantConfirmedIndicator(page_));
  } else {
    auto* agree = new PrimaryButton(t.covenantWizardAgree(), page_);
    agree->setObjectName(u"covenant-agree-cta"_s);
    // What the member agrees to, heard with the button.
    agree->setAccessibleDescription(item.title);
    agree->setOnPressed(actions_.agree);
    agree->setLoading(busy);
    content->addWidget(agree);
    if (!covenantItemAsked(item)) {
      auto* ask = new CovenantSecondaryTextButton(t.covenantWizardAsk(),
                                                  itemStepUnlessBusy(busy, actions_.ask), false, page_);
      ask->setObjectName(u"covenant-ask-question-cta"_s);
      content->addWidget(ask);
    }
  }
  content->addWidget(new CovenantWizardNavRow(
      t.covenantWizardNavBack(), itemStepUnlessBusy(busy || index == 0, actions_.previous),
      isLast ? t.covenantWizardNavToOverview() : t.covenantWizardNavNext(),
      itemStepUnlessBusy(busy, actions_.next), page_));
  if (!covenantItemAgreed(item)) {
    auto* decline = new CovenantSecondaryTextButton(t.covenantWizardDecline(),
                                                    itemStepUnlessBusy(busy, actions_.decline), true, page_);
    decline->setObjectName(u"covenant-decline-cta"_s);
    content->addWidget(decline);
  }
}

}  // namespace halvoren
