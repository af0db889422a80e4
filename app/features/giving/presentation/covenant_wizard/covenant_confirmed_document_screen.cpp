#include "app/features/giving/presentation/covenant_wizard/covenant_confirmed_document_screen.h"

#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_marks.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_shared_views.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

KitLabel* readScreenLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  return label;
}

QWidget* readScreenItemCard(int index, const CommitmentItem& item, QWidget* parent) {
  auto* card = new CovenantCard(parent);
  QVBoxLayout* column = card->column();
  auto* head = new QHBoxLayout;
  head->addWidget(new CovenantStepNumberBadge(index + 1, card));
  head->addStretch(1);
  if (covenantItemAgreed(item)) head->addWidget(makeCovenantConfirmedCheck(card));
  column->addLayout(head);
  auto* title = readScreenLabel(item.title, TextStyles::headline, false, card);
  title->setObjectName(u"covenant-read-item-"_s + QString::number(index));
  column->addWidget(title);
  const QString summary = covenantTrimmed(item.summary);
  if (!summary.isEmpty()) column->addWidget(readScreenLabel(summary, TextStyles::body, false, card));
  const QStringList references = covenantScriptures(item.scriptures);
  if (!references.isEmpty()) column->addWidget(new CovenantChipWrap(references, card));
  if (!summary.isEmpty()) column->addWidget(new CovenantHairline(card));
  column->addWidget(makeCovenantBodyText(item.body, std::nullopt,
                                         u"covenant-read-item-body-"_s + QString::number(index), card));
  return card;
}

}  // namespace

CovenantConfirmedDocumentScreen::CovenantConfirmedDocumentScreen(const CommitmentCampaignDetail& campaign,
                                                                 std::function<void()> onDone,
                                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-read"_s);
  const CovenantWizardStrings t = CovenantWizardStrings::of(parent ? parent : this);
  auto* page = new CovenantPage({.title = campaign.title, .onBack = onDone}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  QVBoxLayout* content = page->content();
  auto* note = new FeedbackInline(FeedbackKind::success, t.covenantWizardReadConfirmed(), page);
  note->setObjectName(u"covenant-read-confirmed"_s);
  content->addWidget(note);
  const QString summary = covenantTrimmed(campaign.introSummary);
  const QString body = covenantTrimmed(campaign.introBody);
  if (!summary.isEmpty() || !body.isEmpty()) {
    auto* card = new CovenantCard(page);
    if (!summary.isEmpty())
      card->column()->addWidget(
          makeCovenantBodyText(summary, kCovenantIntroStyle, u"covenant-read-intro"_s, card));
    if (!body.isEmpty())
      card->column()->addWidget(
          makeCovenantBodyText(body, std::nullopt, u"covenant-read-intro-body"_s, card));
    content->addWidget(card);
  }
  for (int i = 0; i < campaign.items.size(); ++i)
    content->addWidget(readScreenItemCard(i, campaign.items[i], page));
  auto* caption = readScreenLabel(t.covenantWizardReadCaption(), TextStyles::footnote, true, page);
  caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  content->addWidget(caption);
  auto* done = new PrimaryButton(t.covenantWizardDone(), page);
  done->setObjectName(u"covenant-read-done"_s);
  done->setOnPressed(std::move(onDone));
  page->footer()->addWidget(done);
}

}  // namespace halvoren
