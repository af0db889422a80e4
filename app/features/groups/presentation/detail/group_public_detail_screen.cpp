#include "app/features/groups/presentation/detail/group_public_detail_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/features/groups/presentation/detail/group_action_buttons.h"
#include "app/features/groups/presentation/detail/group_address_row.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_fact_row.h"
#include "app/features/groups/presentation/detail/group_public_card_labels.h"
#include "app/l10n/groups_map_strings.h"
#include "app/l10n/groups_showcase_strings.h"
#include "app/l10n/groups_strings.h"

#include "halvoren_api/model/groups_models.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QWidget* inCard(QWidget* parent, const QList<QWidget*>& rows, const QString& key) {
  auto* holder = new QWidget(parent);
  auto* h = new QVBoxLayout(holder);
  h->setContentsMargins(16, 0, 16, 0);
  auto* card = new HalvorenFormCard(rows, holder);
  card->setObjectName(key);
  h->addWidget(card);
  return holder;
}

}  // namespace

GroupPublicDetailBody::GroupPublicDetailBody(foundation::ProviderContainer& container,
                                             const api::GroupPublicCard& card, const GroupPublicFacts& facts,
                                             std::function<void()> onContact, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"group-public-detail-body"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  if (const QString text = card.description.value_or(QString()); !text.trimmed().isEmpty()) {
    auto* label =
        new KitLabel(text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
    label->setMaxLines(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* padded = new QWidget;
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(16, 12, 16, 12);
    padding->addWidget(label);
    layout->addWidget(inCard(this, {padded}, u"group-public-description"_s));
  }

  const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
  QList<QWidget*> rows;
  const auto fact = [&rows](const std::optional<QString>& value, char32_t glyph, GroupFactTint tint,
                            const QString& label, const QString& key) {
    if (!value) return;
    auto* row = new GroupFactRow(glyph, tint, label, *value);
    row->setObjectName(key);
    rows.append(row);
  };
  fact(facts.distance, GroupDetailGlyphs::navigation, GroupFactTint::blue, s.groupsShowcaseDistance(),
       u"group-public-distance"_s);
  fact(facts.leaders, GroupDetailGlyphs::people, GroupFactTint::purple, s.groupsShowcaseLeaders(),
       u"group-public-leaders"_s);
  if (!card.address.value_or(QString()).isEmpty()) {
    auto* address = new GroupAddressRow(container, card.address, card.latitude, card.longitude, 3, this);
    address->setObjectName(u"group-public-address"_s);
    rows.append(address);
  }
  fact(facts.metro, GroupDetailGlyphs::train, GroupFactTint::orange, s.groupsShowcaseMetro(),
       u"group-public-metro"_s);
  fact(facts.schedule, GroupDetailGlyphs::calendar, GroupFactTint::blue, s.groupsShowcaseSchedule(),
       u"group-public-schedule"_s);
  if (!rows.isEmpty()) layout->addWidget(inCard(this, rows, u"group-public-info"_s));

  layout->addWidget(
      new GroupActionButtons(container, card.latitude, card.longitude, std::move(onContact), this));
}

GroupPublicFacts groupPublicFacts(const api::GroupPublicCard& card, const QWidget* context) {
  return {.distance = groupPublicDistanceLabel(card, GroupsMapStrings::of(context)),
          .leaders = groupPublicLeaderLine(card),
          .metro = groupPublicMetroLabel(card),
          .schedule = groupPublicScheduleLabel(card, GroupsStrings::of(context))};
}

GroupPublicDetailScreen::GroupPublicDetailScreen(foundation::ProviderContainer& container,
                                                 std::shared_ptr<const api::GroupPublicCard> card,
                                                 std::function<void()> onBack,
                                                 std::function<void()> onContact, QWidget* parent)
    : GroupPublicDetailScreen(container, card, std::move(onBack), std::move(onContact),
                              groupPublicFacts(*card, parent), parent) {}

GroupPublicDetailScreen::GroupPublicDetailScreen(foundation::ProviderContainer& container,
                                                 std::shared_ptr<const api::GroupPublicCard> card,
                                                 std::function<void()> onBack,
                                                 std::function<void()> onContact, GroupPublicFacts facts,
                                                 QWidget* parent)
    : QWidget(parent), card_(std::move(card)) {
  setObjectName(u"group-public-detail"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(card_->name);
  bar->topBar()->setOnBack(std::move(onBack));
  column->addWidget(bar);

  ScrollPage page = makeScrollPage(this, {.maxWidth = 720, .margins = {0, 8, 0, 24}, .spacing = 12});
  page.area->setObjectName(u"group-public-detail-"_s + QString::number(card_->id));
  page.layout->addWidget(
      new GroupPublicDetailBody(container, *card_, facts, std::move(onContact), page.column));
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);
}

void GroupPublicDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
