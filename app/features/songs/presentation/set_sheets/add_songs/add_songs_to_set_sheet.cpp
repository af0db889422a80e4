#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_to_set_sheet.h"

#include "app/features/songs/application/sets/song_set_failure_text.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_pick_rows.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_selected_chips.h"
#include "app/l10n/songs_sets_strings.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<Song> addSongsOffered(const QList<Song>& songs, const QString& query) {
  const QString q = query.trimmed().toLower();
  QList<Song> offered;
  for (const Song& song : songs) {
    if (!song.slug || song.slug->isEmpty()) continue;
    if (!q.isEmpty() && !song.title.toLower().contains(q) && !song.author.toLower().contains(q)) continue;
    offered.append(song);
  }
  return offered;
}

void toggleAddSongsSelection(QList<Song>& selection, const Song& song) {
  const auto sameSlug = [&](const Song& picked) { return picked.slug == song.slug; };
  if (std::any_of(selection.cbegin(), selection.cend(), sameSlug)) {
    selection.removeIf(sameSlug);
  } else {
    selection.append(song);
  }
}

namespace {

constexpr char kAddSongsArea[] = "[SongSets]";

class AddSongsBody : public QWidget {
 public:
  AddSongsBody(foundation::ProviderContainer& container, qint64 setId, const QLocale& locale, QWidget* parent)
      : QWidget(parent), scope_(container, this), setId_(setId) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 16);
    column->setSpacing(0);
    line_ = new KitLabel(
        QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    line_->setObjectName(u"add-songs-line"_s);
    line_->setMaxLines(2);
    auto* lineBox = new QWidget(this);
    auto* lineLayout = new QVBoxLayout(lineBox);
    lineLayout->setContentsMargins(16, 0, 16, 0);
    line_->setParent(lineBox);
    lineLayout->addWidget(line_);
    column->addWidget(lineBox);
    column->addSpacing(6);
    chips_ = new AddSongsSelectedChips(this);
    chips_->setOnRemove([this](const Song& song) { toggle(song); });
    column->addWidget(chips_);
    auto* searchBox = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchBox);
    searchLayout->setContentsMargins(16, 6, 16, 8);
    search_ = new HalvorenSearchField(&query_, searchBox);
    search_->setObjectName(u"add-songs-search"_s);
    search_->setHint(s.songSetAddSongsSearchHint());
    searchLayout->addWidget(search_);
    column->addWidget(searchBox);
    list_ = new VirtualListView(this);
    list_->setObjectName(u"add-songs-list"_s);
    list_->setModel(&rows_);
    column->addWidget(list_, 1);
    empty_ = new KitLabel(
        QString(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    empty_->setObjectName(u"add-songs-empty"_s);
    empty_->setMaxLines(0);
    empty_->setAlignment(Qt::AlignCenter);
    emptyBox_ = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(emptyBox_);
    emptyLayout->setContentsMargins(24, 0, 24, 0);
    empty_->setParent(emptyBox_);
    emptyLayout->addWidget(empty_);
    column->addWidget(emptyBox_, 1);
    auto* foot = new QWidget(this);
    auto* footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(16, 8, 16, 0);
    footLayout->setSpacing(8);
    error_ = new KitLabel(
        QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, foot);
    error_->setObjectName(u"add-songs-error"_s);
    error_->setMaxLines(0);
    footLayout->addWidget(error_);
    submit_ = new PrimaryButton(QString(), foot);
    submit_->setObjectName(u"add-songs-submit"_s);
    footLayout->addWidget(submit_);
    column->addWidget(foot);
    connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key, const QString&) {
      if (const Song* song = rows_.songOfKey(key)) toggle(Song(*song));
    });
    connect(&query_, &TextEditingController::changed, this, [this] { render(); });
    scope_.watch(songsListViewProvider, [this](const SongsListView& view) {
      songs_ = view.data.hasValue() ? view.data.value()->songs : QList<Song>();
      bundled_ = view.data.hasValue() && view.data.value()->source == SongsSourceKind::bundled;
      render();
    });
  }
  // The search field goes before the query text it is bound to, the list before its rows.
  ~AddSongsBody() override {
    delete search_;
    delete list_;
  }

 private:
  void toggle(const Song& song) {
    errorText_.reset();
    toggleAddSongsSelection(selection_, song);
    render();
  }

  void render() {
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    const int n = int(selection_.size());
    line_->setText(n == 0 ? s.songSetAddSongsPick() : s.songSetAddSongsSelected(n));
    chips_->setSelection(selection_);
    chips_->setVisible(n > 0);
    const QList<Song> offered = addSongsOffered(songs_, query_.text());
    QSet<QString> slugs;
    for (const Song& song : selection_) slugs.insert(*song.slug);
    rows_.setContent(offered, slugs);
    list_->setVisible(!offered.isEmpty());
    emptyBox_->setVisible(offered.isEmpty());
    empty_->setText(bundled_ ? s.songSetAddSongsBundled() : s.songSetAddSongsNone());
    error_->setText(errorText_.value_or(QString()));
    error_->setVisible(errorText_.has_value());
    submit_->setLabel(s.songSetAddSongsButton(n));
    submit_->setLoading(submitting_);
    if (n > 0 && !submitting_) {
      submit_->setOnPressed(
          [this] { foundation::spawn(submit(QPointer<AddSongsBody>(this)), kAddSongsArea); });
    } else {
      submit_->setOnPressed({});
    }
  }

  static QCoro::Task<> submit(QPointer<AddSongsBody> self) {
    if (!self || self->submitting_) co_return;
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(self);
    self->submitting_ = true;
    QList<QString> slugs;
    for (const Song& song : self->selection_) {
      if (song.slug) slugs.append(*song.slug);
    }
    if (slugs.isEmpty()) {
      self->submitting_ = false;
      self->errorText_ = s.songSetAddSongsFailed();
      self->render();
      co_return;
    }
    self->render();
    auto repo = self->scope_.read(songSetsRepositoryProvider);
    const qint64 setId = self->setId_;
    std::exception_ptr failure;
    std::optional<SongSetDetail> detail;
    try {
      detail = co_await repo->addSongs(setId, slugs);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
    if (detail) {
      closeHalvorenSheet(self, *detail);
      co_return;
    }
    self->submitting_ = false;
    self->errorText_ = songSetFailureText(SongsSetsStrings::of(self), failure, s.songSetAddSongsFailed());
    self->render();
  }

  foundation::ConsumerScope scope_;
  qint64 setId_;
  TextEditingController query_;
  QList<Song> songs_;
  bool bundled_ = false;
  QList<Song> selection_;
  bool submitting_ = false;
  std::optional<QString> errorText_;
  AddSongsPickRows rows_;
  KitLabel* line_ = nullptr;
  AddSongsSelectedChips* chips_ = nullptr;
  HalvorenSearchField* search_ = nullptr;
  VirtualListView* list_ = nullptr;
  KitLabel* empty_ = nullptr;
  QWidget* emptyBox_ = nullptr;
  KitLabel* error_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<SongSetDetail>> showAddSongsToSetSheet(QWidget* context,
                                                                 foundation::ProviderContainer* container,
                                                                 qint64 setId) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [container, setId, locale](QWidget* sheet) -> QWidget* {
    return new AddSongsBody(*container, setId, locale, sheet);
  };
  QString title = s.songSetAddSongsTitle();
  std::optional<SongSetDetail> result =
      co_await showHalvorenSheet<SongSetDetail>(context, std::move(content), std::move(title), 0.9);
  co_return result;
}

}  // namespace halvoren
