#include "app/features/groups/presentation/showcase/guest_groups_list_body.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/group_list_tile.h"
#include "app/features/groups/presentation/list/groups_list_glyphs.h"
#include "app/features/groups/presentation/showcase/guest_groups_rules.h"
#include "app/l10n/groups_showcase_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kLocationGlyph = 0xE316;  // map-pin
constexpr double kNearbyMark = 20;

}  // namespace

GuestGroupsListBody::GuestGroupsListBody(foundation::ProviderContainer& container, QString slug,
                                         QList<api::GroupPublicCard> cards, double topInset, OnOpen onOpen,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), cards_(std::move(cards)), onOpen_(std::move(onOpen)) {
  setObjectName(u"guest-groups-list-body"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (cards_.isEmpty()) {
    layout->setContentsMargins(24, int(topInset), 24, 24);
    QPointer<GuestGroupsListBody> self(this);
    scope_.watch(guestGroupsQueryProvider(slug), [self](const GuestGroupsQueryState& state) {
      if (self) self->showEmpty(state.isFiltered());
    });
    return;
  }
  list_ = new VirtualListView(this);
  list_->setObjectName(u"guest-groups-list"_s);
  list_->setPadding(QMarginsF(0, topInset + 8, 0, 24));
  list_->setPreloadDistance(GroupListTile::kMinHeight * 6);
  rows_ = new GroupListRows(this);
  QList<GroupListRows::Row> rows;
  rows.reserve(cards_.size());
  for (const api::GroupPublicCard& card : cards_) {
    rows.append({.key = GroupListRows::cardKeyOf(card.id), .data = GroupTileData::fromPublicCard(card)});
  }
  rows_->setRows(std::move(rows));
  list_->setModel(rows_);
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key, const QString&) {
    for (const api::GroupPublicCard& card : cards_) {
      if (GroupListRows::cardKeyOf(card.id) == key) {
        if (onOpen_) onOpen_(card);
        return;
      }
    }
  });
  layout->addWidget(list_);
}

void GuestGroupsListBody::showEmpty(bool filtered) {
  const QString text = guestGroupsEmptyText(GroupsShowcaseStrings::of(this), filtered);
  if (empty_ && empty_->message() == text) return;
  if (empty_) {
    empty_->hide();
    empty_->deleteLater();
  }
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  while (layout->count() > 0) delete layout->takeAt(0);
  empty_ = new ListSearchEmptyContent(text, this);
  empty_->setObjectName(u"guest-groups-empty"_s);
  layout->addStretch(1);
  layout->addWidget(empty_);
  layout->addStretch(1);
  empty_->show();
}

// A glyph of the icon font in a fixed box, its colour and style set from outside.
class GuestGroupsNearbyFilter::Glyph : public QWidget {
 public:
  Glyph(char32_t code, double size, QWidget* parent) : QWidget(parent), code_(code), size_(size) {
    setFixedSize(int(size), int(size));
  }
  QSize sizeHint() const override { return QSize(int(size_), int(size_)); }
  void set(IconStyle style, QColor color) {
    style_ = style;
    color_ = std::move(color);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), code_, size_, color_, style_);
  }

 private:
  char32_t code_;
  double size_;
  IconStyle style_ = IconStyle::regular;
  QColor color_;
};

GuestGroupsNearbyFilter::GuestGroupsNearbyFilter(foundation::ProviderContainer& container, QString slug,
                                                 QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
  row_ = new HalvorenFormRow(s.groupsShowcaseNearMe());
  row_->setObjectName(u"guest-groups-filter-nearby"_s);
  glyph_ = new Glyph(kLocationGlyph, 22, row_);
  row_->setLeading(glyph_);
  auto* trailing = new QWidget;
  auto* trailingLayout = new QHBoxLayout(trailing);
  trailingLayout->setContentsMargins(0, 0, 0, 0);
  spinner_ = new Spinner(trailing);
  spinner_->setObjectName(u"guest-groups-filter-nearby-spinner"_s);
  spinner_->setFixedSize(int(kNearbyMark), int(kNearbyMark));
  check_ = new Glyph(GroupsListGlyphs::check, kNearbyMark, trailing);
  check_->setAccessibleName(s.groupsShowcaseNearMe());
  trailingLayout->addWidget(spinner_);
  trailingLayout->addWidget(check_);
  row_->setValueWidget(trailing);
  column->addWidget(new HalvorenFormCard({row_}, this));
  hint_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  hint_->setObjectName(u"guest-groups-location-hint"_s);
  hint_->setMaxLines(0);
  column->addWidget(hint_);
  column->addStretch(1);

  QPointer<GuestGroupsNearbyFilter> self(this);
  scope_.watch(guestGroupsQueryProvider(slug_), [self](const GuestGroupsQueryState& state) {
    if (!self) return;
    const bool located = state.latitude && state.longitude;
    const auto c = colors(self);
    const auto k = kitColors(self);
    self->glyph_->set(located ? IconStyle::fill : IconStyle::regular, located ? c.accent : k.labelSecondary);
    self->spinner_->setStyle(c.accent, 2);
    self->spinner_->setVisible(state.resolvingLocation);
    self->check_->set(IconStyle::bold, c.accent);
    self->check_->setVisible(!state.resolvingLocation && located);
    if (state.resolvingLocation) {
      self->row_->setOnTap(nullptr);
    } else {
      foundation::ProviderContainer* container = &self->scope_.container();
      const QString slug = self->slug_;
      self->row_->setOnTap([container, slug, located] {
        auto query = container->read(guestGroupsQueryProvider(slug).notifier());
        if (located) {
          query->clearLocation();
        } else {
          // The callable keeps the query alive while it waits for the position.
          foundation::spawn([query] { return query->useMyLocation(); }, u"[GuestGroups]"_s);
        }
      });
    }
    const std::optional<QString> hint =
        guestGroupsLocationHint(GroupsShowcaseStrings::of(self), state.locationOutcome);
    self->hint_->setText(hint.value_or(QString()));
    self->hint_->setVisible(hint.has_value());
  });
}

}  // namespace halvoren
