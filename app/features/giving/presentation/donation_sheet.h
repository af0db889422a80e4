// showDonationSheet: the donation sheet over the church page for a block the page has already loaded; the
// sheet never loads the block itself. Its title is the block's headline, trimmed, or "Donate" when that is
// blank; its body is a DonationSheetBody. Completes when the sheet closes.
//
//   spawn(showDonationSheet(this, container, block, showcase.slug), u"[ChurchPage]"_s);
//
// UI thread only; the container outlives the sheet.
#pragma once

#include "app/features/giving/domain/donation_block.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

QString donationSheetTitle(const DonationBlock& block, const QString& fallback);

QCoro::Task<> showDonationSheet(QWidget* context, foundation::ProviderContainer& container,
                                DonationBlock block, QString slug);

}  // namespace halvoren
