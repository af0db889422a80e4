#include "app/features/songs/presentation/set_sheets/song_sets_list_view.h"

#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/presentation/set_sheets/song_set_row.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

// The sets as rows of the kit's list: "song-set-row-<id>".
class SongSetRows : public ListRowModel {
 public:
  void setContent(QList<SongSet> sets, std::optional<qint64> selected) {
    if (sets == sets_ && selected == selected_) return;
    const bool sameSets = sets == sets_;
    sets_ = std::move(sets);
    selected_ = selected;
    tint_.select(selected ? std::optional<QString>(keyOf(*selected)) : std::nullopt);
    if (sameSets) return;
    keys_.clear();
    index_.clear();
    for (int i = 0; i < sets_.size(); ++i) {
      keys_.append(keyOf(sets_[i].id));
      index_.insert(keys_.back(), i);
    }
    emit modelReset();
  }
  static QString keyOf(qint64 id) { return u"song-set-row-"_s + QString::number(id); }
  const SongSet* setOfKey(const QString& key) const {
    const auto i = indexOfKey(key);
    return i ? &sets_[*i] : nullptr;
  }
  int rowCount() const override { return int(sets_.size()); }
  QString rowKey(int index) const override { return keys_[index]; }
  std::optional<int> indexOfKey(const QString& key) const override {
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? std::nullopt : std::optional<int>(*it);
  }
  double estimatedHeight(int) const override { return SongSetRow::kMinHeight; }
  double measure(int index, double, const QWidget* view) const override {
    return SongSetRow::measure(sets_[index], view);
  }
  void paint(int index, QPainter& p, const ListRowPaint& row) const override {
    SongSetRow::paint(p, row.rect, sets_[index],
                      {.divider = index > 0, .selection = tint_.strength(keys_[index], row.view)}, row.view);
  }
  QString accessibleText(int index, double, const QWidget* view) const override {
    return SongSetRow::spokenText(sets_[index], view);
  }

 private:
  QList<SongSet> sets_;
  std::optional<qint64> selected_;
  QStringList keys_;
  QHash<QString, int> index_;
  PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

namespace {

constexpr char kSetsListArea[] = "[SongSets]";

QColor setsListSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }

// A centred column under the list's top inset (plus 50 px), over its bottom inset.
QWidget* setsListCentredPage(QWidget* parent, double topInset, double bottomInset, QVBoxLayout** column) {
  auto* page = new QWidget(parent);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, int(topInset) + 50, 24, int(bottomInset) + 24);
  outer->addStretch(1);
  auto* inner = new QVBoxLayout;
  inner->setSpacing(0);
  outer->addLayout(inner);
  outer->addStretch(1);
  *column = inner;
  return page;
}

QCoro::Task<> refreshSongSets(foundation::ProviderContainer* container) {
  auto refresh = container->read(songSetsRefreshProvider.notifier());
  co_await refresh->refresh();
}

}  // namespace

SongSetsListView::SongSetsListView(foundation::ProviderContainer& container, Options options, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      options_(std::move(options)),
      rows_(std::make_unique<SongSetRows>()) {
  setFocusPolicy(Qt::StrongFocus);
  // Every state lies in a pull-to-refresh (from the list's top inset) that refreshes the sets, as F5 does.
  auto* pages = new QWidget;
  stack_ = new QStackedLayout(pages);
  auto* pull = new PullToRefresh(this);
  pull->setBody(pages);
  pull->setTopInset(static_cast<int>(options_.topInset));
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &container;
  pull->setOnRefresh([c] { return refreshSongSets(c); });
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(pull);

  buildStatePages();
  buildListPage();
  // The first watch starts a refresh of the cached list.
  scope_.watch(songSetsRefreshProvider, [](bool) {});
  scope_.watch(songSetsScopeProvider, [this](SongSetScope scope) { scopeValue_ = scope; });
  watchQuery();
}

// Loading, the load failure, none in the filter, and no sets at all (with "New set").
void SongSetsListView::buildStatePages() {
  // The texts of the view's host, as the view is made inside it.
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(parentWidget() ? parentWidget() : this);
  loading_ = new QWidget(this);
  loading_->setObjectName(u"song-sets-loading"_s);
  {
    auto* layout = new QVBoxLayout(loading_);
    layout->setContentsMargins(0, int(options_.topInset) + 50, 0, 0);
    layout->addWidget(new Spinner(loading_), 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
  }
  stack_->addWidget(loading_);

  QVBoxLayout* column = nullptr;
  error_ = setsListCentredPage(this, options_.topInset, options_.bottomInset, &column);
  auto* errorText = new KitLabel(s.songSetsLoadError(), TextStyles::callout, setsListSecondary, error_);
  errorText->setObjectName(u"song-sets-load-error"_s);
  errorText->setAlignment(Qt::AlignCenter);
  errorText->setMaxLines(0);
  column->addWidget(errorText);
  stack_->addWidget(error_);

  emptyFiltered_ = setsListCentredPage(this, options_.topInset, options_.bottomInset, &column);
  auto* filteredText =
      new KitLabel(s.songSetsNoneInFilter(), TextStyles::callout, setsListSecondary, emptyFiltered_);
  filteredText->setObjectName(u"song-sets-empty-filtered"_s);
  filteredText->setAlignment(Qt::AlignCenter);
  filteredText->setMaxLines(0);
  column->addWidget(filteredText);
  stack_->addWidget(emptyFiltered_);

  empty_ = setsListCentredPage(this, options_.topInset, options_.bottomInset, &column);
  empty_->setObjectName(u"song-sets-empty"_s);
  auto* note = new KitLabel(u"🎶"_s, TextStyle{44, QFont::Normal}, setsListSecondary, empty_);
  note->setAlignment(Qt::AlignCenter);
  column->addWidget(note);
  column->addSpacing(12);
  auto* heading = new KitLabel(
      s.songSetsEmptyHeading(), TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      empty_);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  column->addSpacing(6);
  auto* text = new KitLabel(s.songSetsEmptyText(), TextStyles::callout, setsListSecondary, empty_);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setMaxLines(0);
  column->addWidget(text);
  column->addSpacing(24);
  auto* create = new PrimaryButton(s.songSetEditNewTitle(), empty_);
  create->setObjectName(u"song-sets-new"_s);
  create->setMaximumWidth(320);
  if (options_.onCreate) create->setOnPressed(options_.onCreate);
  column->addWidget(create, 0, Qt::AlignHCenter);
  stack_->addWidget(empty_);
}

// The list of sets under the owner's header, if any.
void SongSetsListView::buildListPage() {
  listPage_ = new QWidget(this);
  auto* listLayout = new QVBoxLayout(listPage_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  if (options_.header) {
    options_.header->setParent(listPage_);
    listLayout->addWidget(options_.header);
  }
  list_ = new VirtualListView(listPage_);
  list_->setObjectName(u"song-sets-list"_s);
  list_->setPadding(QMarginsF(0, options_.header ? 0 : options_.topInset, 0, options_.bottomInset));
  list_->setModel(rows_.get());
  listLayout->addWidget(list_, 1);
  stack_->addWidget(listPage_);
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString&) { open(key); });
}

SongSetsListView::~SongSetsListView() {
  // The list goes before its rows.
  delete list_;
  list_ = nullptr;
}

void SongSetsListView::setQuery(const QString& query) {
  if (query == options_.query) return;
  options_.query = query;
  watchQuery();
}

void SongSetsListView::setSelectedSetId(std::optional<qint64> id) {
  options_.selectedSetId = id;
  rows_->setContent(sets_, id);
}

bool SongSetsListView::filtered() const {
  return scopeValue_ != SongSetScope::all || !options_.query.trimmed().isEmpty();
}

void SongSetsListView::watchQuery() {
  queryScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  queryScope_->watch(visibleSongSetsProvider(options_.query),
                     [this](const foundation::AsyncValue<QList<SongSet>>& value) { render(value); });
}

void SongSetsListView::render(const foundation::AsyncValue<QList<SongSet>>& value) {
  if (value.hasValue()) {
    sets_ = *value.value();
    rows_->setContent(sets_, options_.selectedSetId);
    if (sets_.isEmpty()) {
      state_ = State::empty;
      stack_->setCurrentWidget(filtered() ? emptyFiltered_ : empty_);
    } else {
      state_ = State::list;
      stack_->setCurrentWidget(listPage_);
    }
  } else if (value.hasError()) {
    state_ = State::error;
    stack_->setCurrentWidget(error_);
  } else {
    state_ = State::loading;
    stack_->setCurrentWidget(loading_);
  }
}

void SongSetsListView::open(const QString& key) {
  const SongSet* set = rows_->setOfKey(key);
  if (!set) return;
  const SongSet picked = *set;
  if (options_.onOpen) {
    options_.onOpen(picked);
    return;
  }
  auto router = scope_.read(appRouterProvider);
  // The set's screen takes the set it shows until the cache has it as a shared record.
  foundation::spawn(
      router->push(AppRoutes::songSetPath(picked.id), std::any(std::make_shared<const SongSet>(picked))),
      kSetsListArea);
}

QCoro::Task<> SongSetsListView::refresh() { co_await refreshSongSets(&scope_.container()); }

namespace {

class SongSetsScopeBody : public QWidget {
 public:
  SongSetsScopeBody(foundation::ProviderContainer& container, const QLocale& locale, QWidget* parent)
      : QWidget(parent), container_(&container) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 20);
    auto* pills =
        new HalvorenChoicePills({{u"all"_s, s.songSetsScopeAll(), u"song-sets-scope-all"_s},
                                 {u"mine"_s, s.songSetsScopeMine(), u"song-sets-scope-mine"_s},
                                 {u"shared"_s, s.songSetsScopeShared(), u"song-sets-scope-shared"_s}},
                                this);
    const SongSetScope current = container_->read(songSetsScopeProvider);
    const QString selected = current == SongSetScope::mine     ? u"mine"_s
                             : current == SongSetScope::shared ? u"shared"_s
                                                               : u"all"_s;
    pills->setSingleChoice(selected, [this](const QString& v) {
      const SongSetScope scope = v == u"mine"_s     ? SongSetScope::mine
                                 : v == u"shared"_s ? SongSetScope::shared
                                                    : SongSetScope::all;
      container_->read(songSetsScopeProvider.notifier())->setState(scope);
      closeHalvorenSheet(this, true);
    });
    column->addWidget(pills);
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

QCoro::Task<> showSongSetsScopeSheet(QWidget* context, foundation::ProviderContainer* container) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [container, locale](QWidget* sheet) -> QWidget* {
    return new SongSetsScopeBody(*container, locale, sheet);
  };
  QString title = s.songSetsScopeTitle();
  co_await showHalvorenSheet<bool>(context, std::move(content), std::move(title));
}

}  // namespace halvoren
