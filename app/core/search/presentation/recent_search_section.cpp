#include "app/core/search/presentation/recent_search_section.h"

#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/core/search/presentation/search_glyph_tile.h"
#include "app/core/search/presentation/search_hit_row.h"
#include "app/core/search/presentation/search_section_header.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/recent/recent_search_rules.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/search_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kQueryGlyph = 0xE1A0;
constexpr int kSide = 16;
constexpr int kVertical = 8;
constexpr int kTile = 40;
constexpr int kRecentSearchSectionGap = 10;
constexpr int kBottomSpace = 24;
constexpr TextStyle kQueryStyle{17, QFont::DemiBold};

// A remembered query: the history glyph and the query.
class RecentQueryRow final : public TapTarget {
 public:
  RecentQueryRow(QString query, QWidget* parent) : TapTarget(parent), query_(std::move(query)) {
    setObjectName(u"search-recent-query-"_s + query_);
    setAccessibleName(query_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* tile = new SearchGlyphTile(kQueryGlyph, this);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    tile->move(kSide, kVertical);
  }
  QSize sizeHint() const override {
    return {kSide * 2 + kTile + kRecentSearchSectionGap + 120, kTile + 2 * kVertical};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont font = kitFont(this, kQueryStyle);
    p.setFont(font);
    p.setPen(kitColors(this).labelPrimary);
    const int left = kSide + kTile + kRecentSearchSectionGap;
    const QRect box(left, 0, std::max(0, width() - left - kSide), height());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(query_, Qt::ElideRight, box.width()));
    QPainterPath whole;
    whole.addRect(QRectF(rect()));
    paintInk(p, whole);
  }

 private:
  QString query_;
};

}  // namespace

RecentSearchSection::RecentSearchSection(foundation::ProviderContainer& container, QWidget* parent)
    : ScrollPageArea(parent), scope_(container, this) {
  setObjectName(u"search-recent-list"_s);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget;
  list_ = new QVBoxLayout(content_);
  list_->setContentsMargins(0, 0, 0, kBottomSpace);
  list_->setSpacing(0);
  setScrollPageWidget(this, content_);

  scope_.watch(recentSearchControllerProvider, [this](const RecentSearchState& state) {
    recent_ = state;
    rebuild();
  });
  scope_.watch(searchScopeAvailabilityProvider, [this](const QSet<SearchScope>& scopes) {
    available_ = scopes;
    rebuild();
  });
}

RecentSearchSection::~RecentSearchSection() = default;

void RecentSearchSection::rebuild() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const SearchStrings& texts = SearchStrings::of(this);
  auto& container = scope_.container();
  if (!recent_.queries.isEmpty()) {
    list_->addWidget(new SearchSectionHeader(texts.searchRecentQueriesHeader(), content_));
    for (const QString& query : recent_.queries) {
      auto* row = new RecentQueryRow(query, content_);
      row->setOnTap(
          [&container, query] { container.read(appSearchControllerProvider.notifier())->setQuery(query); });
      list_->addWidget(row);
    }
  }
  const QList<RecentSearchEntity> visible = visibleRecentEntities(recent_.entities, available_);
  if (!visible.isEmpty()) {
    list_->addWidget(new SearchSectionHeader(texts.searchRecentEntitiesHeader(), content_));
    for (const RecentSearchEntity& entity : visible) {
      auto* row = new SearchHitRow(entity.toHit(), {}, content_);
      row->setOnTap([&container, row, entity] {
        foundation::spawn(openRecentSearchEntity(container, row, entity), u"[Search]"_s);
      });
      list_->addWidget(row);
    }
  }
  list_->addStretch(1);
}

}  // namespace halvoren
