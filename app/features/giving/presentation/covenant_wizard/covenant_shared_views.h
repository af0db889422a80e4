// The covenant views that the wizard shares with the church page's covenant row: the body text of a
// covenant document, the split of an item's scripture references, the confirmed check mark and the one-line
// state of a campaign. The screens reach them only through these calls.
//
//   page->content()->addWidget(makeCovenantBodyText(item.body, kCovenantItemBodyStyle, u"covenant-item-body"_s, card));
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"
#include "app/features/giving/presentation/covenant_body_text.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;

namespace halvoren {

// The 16 px style of an introduction's summary and the 17 px style of an item's body under no summary.
inline constexpr CovenantBodyStyle kCovenantIntroStyle{.size = 16, .lineHeight = 21};
inline constexpr CovenantBodyStyle kCovenantItemBodyStyle{.size = 17, .lineHeight = 22};

QWidget* makeCovenantBodyText(const QString& text, std::optional<CovenantBodyStyle> style, const QString& key,
                              QWidget* parent);
QStringList covenantScriptures(const std::optional<QString>& scriptures);
QWidget* makeCovenantConfirmedCheck(QWidget* parent);
QString covenantStateLine(const QWidget* context, const CommitmentCampaignSummary& campaign);

}  // namespace halvoren
