#include "app/core/search/presentation/search_scope_bar.h"

#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/model/search_results.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/l10n/search_strings.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include "app/core/ui/common/scroll_page_area.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlateMinHeight = 32;
constexpr int kPlatePadH = 12;
constexpr int kPlatePadV = 6;
constexpr int kPlateOuterV = 6;
constexpr int kScopeBarIcon = 16;
constexpr int kIconGap = 6;
constexpr int kCountGap = 4;
constexpr int kPlateGap = 8;
constexpr int kEnds = 16;
constexpr int kScrimReach = 12;
constexpr TextStyle kLabelSelected{13, QFont::DemiBold};
constexpr TextStyle kLabel{13, QFont::Medium};
constexpr TextStyle kCount{13, QFont::Normal};

// One pill of the bar: icon, label and, above zero, the count. Read as the one chosen scope of the bar or
// not.
class ScopePlate final : public ToggleTarget {
 public:
  ScopePlate(SearchScope scope, QString label, int count, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), scope_(scope), label_(std::move(label)), count_(count) {
    setChecked(selected);
    setObjectName(u"search-scope-"_s + searchScopeName(scope));
    // Read as it shows: the label and the count beside it.
    setAccessibleName(count_ > 0 ? label_ + u", "_s + QString::number(count_) : label_);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  int count() const { return count_; }
  bool selected() const { return isChecked(); }

  QSize sizeHint() const override {
    const QFontMetrics label(kitFont(this, isChecked() ? kLabelSelected : kLabel));
    int width = kPlatePadH * 2 + kScopeBarIcon + kIconGap + label.horizontalAdvance(label_);
    if (count_ > 0)
      width += kCountGap + QFontMetrics(kitFont(this, kCount)).horizontalAdvance(QString::number(count_));
    const int height = std::max(kPlateMinHeight, label.height() + 2 * kPlatePadV);
    return {width, height + 2 * kPlateOuterV};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitPalette k = kitColors(this);
    const HalvorenColors c = colors(this);
    const QRectF pill = QRectF(rect()).adjusted(0, kPlateOuterV, 0, -kPlateOuterV);
    p.fillPath(pillPath(pill), isChecked() ? c.accent : k.gray5);
    const QColor fore = isChecked() ? c.onAccent : k.labelPrimary;
    double x = pill.left() + kPlatePadH;
    paintIcon(p, QRectF(x, pill.center().y() - kScopeBarIcon / 2.0, kScopeBarIcon, kScopeBarIcon),
              searchScopeIcon(scope_), kScopeBarIcon, fore);
    x += kScopeBarIcon + kIconGap;
    const QFont labelFont = kitFont(this, isChecked() ? kLabelSelected : kLabel);
    p.setFont(labelFont);
    p.setPen(fore);
    const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(label_);
    p.drawText(QRectF(x, pill.top(), labelWidth + 1, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
               label_);
    if (count_ > 0) {
      x += labelWidth + kCountGap;
      p.setFont(kitFont(this, kCount));
      p.setPen(isChecked() ? c.onAccent : k.labelSecondary);
      p.drawText(QRectF(x, pill.top(), pill.right() - x, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(count_));
    }
    paintInk(p, pillPath(pill));
  }

 private:
  SearchScope scope_;
  QString label_;
  int count_;
};

}  // namespace

QHash<SearchScope, int> searchScopeCounts(const QList<SearchResultGroup>& groups) {
  QHash<SearchScope, int> counts;
  int total = 0;
  for (const SearchResultGroup& group : groups) {
    counts[group.scope] += static_cast<int>(group.hits.size());
    total += static_cast<int>(group.hits.size());
  }
  counts[SearchScope::everywhere] = total;
  return counts;
}

QList<SearchScope> orderedSearchScopes(const QSet<SearchScope>& available,
                                       const QHash<SearchScope, int>& counts, SearchQueryShape shape) {
  QList<SearchScope> rest;
  for (SearchScope scope : allSearchScopes()) {
    if (scope != SearchScope::everywhere && available.contains(scope)) rest.append(scope);
  }
  std::stable_sort(rest.begin(), rest.end(), [&](SearchScope a, SearchScope b) {
    const bool ha = counts.value(a) > 0;
    const bool hb = counts.value(b) > 0;
    if (ha != hb) return ha;
    return compareSearchScopesForShape(a, b, shape) < 0;
  });
  if (available.contains(SearchScope::everywhere)) rest.prepend(SearchScope::everywhere);
  return rest;
}

SearchScopeBar::SearchScopeBar(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"search-scope-bar"_s);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, kScrimReach, 0, kScrimReach);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
  row_ = new QWidget;
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(kEnds, 0, kEnds, 0);
  rowLayout_->setSpacing(kPlateGap);
  setScrollPageWidget(scroll_, row_);
  layout->addWidget(scroll_);

  scope_.watch(searchScopeAvailabilityProvider, [this](const QSet<SearchScope>& scopes) {
    available_ = scopes;
    rebuild();
  });
  scope_.watch(appSearchControllerProvider, [this](const SearchState& state) {
    state_ = state;
    rebuild();
  });
}

SearchScopeBar::~SearchScopeBar() = default;

void SearchScopeBar::rebuild() {
  const QHash<SearchScope, int> counts = searchScopeCounts(state_.groups);
  const QList<SearchScope> order =
      orderedSearchScopes(available_, counts, detectSearchQueryShape(state_.query));
  while (QLayoutItem* item = rowLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  shown_ = order;
  const SearchStrings& texts = SearchStrings::of(this);
  for (SearchScope scope : order) {
    auto* plate = new ScopePlate(scope, searchScopeLabel(scope, texts), counts.value(scope),
                                 scope == state_.activeScope, row_);
    auto& container = scope_.container();
    plate->setOnTap(
        [&container, scope] { container.read(appSearchControllerProvider.notifier())->setScope(scope); });
    rowLayout_->addWidget(plate);
  }
  rowLayout_->addStretch(1);
  int height = kPlateMinHeight + 2 * kPlateOuterV;
  if (!order.isEmpty()) height = rowLayout_->itemAt(0)->widget()->sizeHint().height();
  scroll_->setFixedHeight(height);
}

void SearchScopeBar::paintEvent(QPaintEvent*) {
  // A scrim of the page colour behind the plates, so they stay readable over the results.
  QPainter p(this);
  QColor base = kitColors(this).bgPrimary;
  QLinearGradient gradient(0, 0, 0, height());
  const auto at = [&base](double opacity) {
    QColor c = base;
    c.setAlphaF(opacity);
    return c;
  };
  gradient.setColorAt(0, at(0));
  gradient.setColorAt(0.17647058823529413, at(0.9));
  gradient.setColorAt(0.8235294117647058, at(0.9));
  gradient.setColorAt(1, at(0));
  p.fillRect(rect(), gradient);
}

}  // namespace halvoren
