#include "app/features/giving/presentation/covenant_wizard/covenant_shared_views.h"

#include "app/features/giving/domain/covenant_body_text_blocks.h"
#include "app/features/giving/presentation/covenant_confirmed_check.h"
#include "app/features/giving/presentation/covenant_section_state.h"
#include "app/l10n/covenant_strings.h"

namespace halvoren {

QWidget* makeCovenantBodyText(const QString& text, std::optional<CovenantBodyStyle> style, const QString& key,
                              QWidget* parent) {
  auto* view = new CovenantBodyText(text, style, parent);
  view->setObjectName(key);
  return view;
}

QStringList covenantScriptures(const std::optional<QString>& scriptures) {
  return scriptureParts(scriptures);
}

QWidget* makeCovenantConfirmedCheck(QWidget* parent) { return new CovenantConfirmedCheck(parent); }

QString covenantStateLine(const QWidget* context, const CommitmentCampaignSummary& campaign) {
  return describeCovenantState(CovenantStrings::of(context), campaign);
}

}  // namespace halvoren
