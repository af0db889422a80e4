// What the covenant wizard shows from the church feature: the church page's action row, in which the
// campaign list shows each campaign as the church page's covenant row does. Start-up fills the slot with the
// church page's row; without it the list cannot be built.
//
//   QWidget* row = container.read(covenantCampaignRowBuilderProvider)(
//       {.icon = kCovenantGlyph, .title = c.title, .subtitle = state, .onTap = open}, parent);
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

struct CovenantCampaignRowContent {
  char32_t icon = 0;
  QString title;
  QString subtitle;
  // Shown at the row's end before its chevron; the row takes it over.
  QWidget* trailing = nullptr;
  std::function<void()> onTap;
};

using CovenantCampaignRowBuilder =
    std::function<QWidget*(CovenantCampaignRowContent content, QWidget* parent)>;
extern const foundation::Provider<CovenantCampaignRowBuilder> covenantCampaignRowBuilderProvider;

}  // namespace halvoren
