#include "app/features/church/presentation/visit/visit_card.h"

#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/church/presentation/rows/showcase_icon_tile.h"
#include "app/features/church/presentation/visit/visit_glyphs.h"
#include "app/features/church/presentation/visit/visit_two_line_title.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The two rows' tiles keep their own colours in both themes.
constexpr QRgb kNextServiceTile = 0xFF942440;
constexpr QRgb kFirstTimeTile = 0xFF7042C7;

HalvorenFormRow* visitRow(char32_t glyph, QRgb tile, const QString& title, const QString& subtitle,
                          const std::function<void()>& onTap, const QString& key) {
  auto* row = new HalvorenFormRow();
  row->setObjectName(key);
  row->setAccessibleName(title);
  row->setLeading(new ShowcaseIconTile(glyph, QColor::fromRgba(tile), 30, 7));
  row->setTitleWidget(new VisitTwoLineTitle(title, subtitle));
  row->setChevron(true);
  row->setOnTap(onTap);
  return row;
}

}  // namespace

VisitCard::VisitCard(foundation::ProviderContainer& container, QList<ServiceSlot> serviceSlots,
                     std::optional<QString> timezone, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  const std::shared_ptr<foundation::Clock> clock = container.read(foundation::clockProvider);
  next_ = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(*clock, timezone));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!next_) {
    setVisible(false);
    return;
  }
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  const std::function<void()> tap = [onTap = std::move(onTap)] {
    if (onTap) onTap();
  };
  nextRow_ = visitRow(VisitGlyphs::church, kNextServiceTile, s.churchVisitNextService(),
                      formatNextService(s, *next_), tap, u"visit-card-next-service"_s);
  firstTimeRow_ = visitRow(VisitGlyphs::handWaving, kFirstTimeTile, s.churchVisitFirstTime(),
                           s.churchVisitFirstTimeSubtitle(), tap, u"visit-card-first-time"_s);
  auto* card = new HalvorenFormCard({nextRow_, firstTimeRow_}, this);
  card->setDividerIndent(56, 0);
  layout->addWidget(card);
}

}  // namespace halvoren
