// ctest-label: realtime (the set cache lives in the local database on its own thread)
// Pictures of the set sheets and rows for a person to look at: with SONG_SET_GALLERY naming a folder, the
// entry rows, the key, break, edit and add-songs sheets, the sets list and a break page are drawn in the
// light and dark themes, in English and Russian, 1280 and 700 px wide, into PNG files there. Without it the
// case is skipped.
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_to_set_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_key_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"
#include "app/features/songs/presentation/set_sheets/song_sets_list_view.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/presentation/list/songs_list_view.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

MyWorkspaceMembership galleryMembershipValue() {
  MyWorkspaceMembership m;
  m.membershipStatus = u"ACTIVE"_s;
  m.permissions = {u"songs:set:manage"_s};
  return m;
}

QCoro::Task<MyWorkspaceMembership> galleryMembership(foundation::Ref) { co_return galleryMembershipValue(); }

SongSetItem gallerySong(qint64 id, const char* title, const char* authors, std::optional<QString> arrangement,
                        std::optional<QString> key, bool available = true) {
  SongSetItem item;
  item.id = id;
  item.position = int(id);
  item.songTitle = QString::fromUtf8(title);
  item.songAuthors = QString::fromUtf8(authors);
  item.songSlug = u"s"_s + QString::number(id);
  item.arrangementKey = std::move(arrangement);
  item.songKey = std::move(key);
  item.available = available;
  return item;
}

SongSet gallerySet(qint64 id, const char* title, const char* visibility, int songs, std::optional<int> day,
                   const char* author = nullptr) {
  SongSet set;
  set.id = id;
  set.title = QString::fromUtf8(title);
  set.visibility = QString::fromLatin1(visibility);
  set.itemCount = songs;
  set.mine = true;
  if (day) set.serviceDate = foundation::DateTime::utc(2026, 5, *day);
  if (author) set.authorName = QString::fromUtf8(author);
  return set;
}

class SongSetSheetsGallery : public testing::ScreenFixture {
 protected:
  static void SetUpTestSuite() { loadAppFonts(); }
  void TearDown() override {
    stop();
    if (db) foundation::testing::runAsync([this]() -> QCoro::Task<> { co_await db->close(); });
  }

  void open(const QString& language, bool dark, int width) {
    stop();
    if (db) foundation::testing::runAsync([this]() -> QCoro::Task<> { co_await db->close(); });
    const QString folder = dir.path();
    db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
    Song a;
    a.slug = u"amazing-grace"_s;
    a.title = u"Amazing Grace"_s;
    a.author = u"John Newton"_s;
    a.key = u"G"_s;
    Song b = a;
    b.slug = u"holy"_s;
    b.title = u"Holy, Holy, Holy — Lord God Almighty, early in the morning our song shall rise to Thee"_s;
    b.author = u"Reginald Heber"_s;
    b.key = u"D"_s;
    Song c = a;
    c.slug = u"be-thou"_s;
    c.title = u"Be Thou My Vision"_s;
    c.author = QString();
    c.key = QString();
    SongsListView view;
    view.data = foundation::AsyncValue<SongsListData>::data({.songs = {a, b, c}, .total = 3});
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()));
    o.push_back(appDatabaseProvider.overrideWithValue(db));
    o.push_back(myWorkspaceMembershipProvider.overrideWith(galleryMembership));
    o.push_back(songsListViewProvider.overrideWithValue(view));
    o.push_back(songSetsProvider.overrideWith([this](foundation::Ref&) {
      feed = std::make_shared<foundation::StreamController<QList<SongSet>>>(
          foundation::StreamController<QList<SongSet>>::single());
      feed->add({gallerySet(1, "Easter", "WORKSPACE", 5, 12, "Anna Smith"),
                 gallerySet(2, "Пятидесятница — вечернее служение молодёжи и всей церкви", "PERSONAL", 1, 31),
                 gallerySet(3, "Advent", "PERSONAL", 0, std::nullopt)});
      return feed->stream();
    }));
    start(std::move(o), QSize(width, 800), QLocale(language));
    setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    window_->setAutoFillBackground(true);
    QPalette pal = window_->palette();
    pal.setColor(QPalette::Window, kitColors(window_.get()).bgPrimary);
    window_->setPalette(pal);
  }

  void save(const QString& name) {
    settle();
    window_->grab().save(QDir(out).filePath(name + u".png"_s));
  }

  // The entries of a set on the screen's background: songs, a break and an unknown entry.
  QWidget* entries(bool editable) {
    // Rows take their texts from their parent when made.
    auto* page = new QWidget(window_.get());
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, kitColors(window_.get()).bgGroupedPrimary);
    page->setPalette(pal);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(0);
    const auto edit = [&](int index) { return editable ? std::optional<int>(index) : std::nullopt; };
    const auto noop = [] {};
    column->addWidget(new SongSetItemRow(gallerySong(1, "Amazing Grace", "John Newton", u"G"_s, u"A"_s),
                                         {.ordinal = 1,
                                          .onOpen = noop,
                                          .onKey = editable ? std::function<void()>(noop) : nullptr,
                                          .onRemove = editable ? std::function<void()>(noop) : nullptr,
                                          .dragIndex = edit(0)},
                                         page));
    column->addWidget(new SongSetBreakRow(SongSetItem{.id = 2, .type = u"BREAK"_s, .title = u"Sermon"_s},
                                          {.onCaption = editable ? std::function<void()>(noop) : nullptr,
                                           .onTap = noop,
                                           .onRemove = editable ? std::function<void()>(noop) : nullptr,
                                           .dragIndex = edit(1)},
                                          page));
    column->addWidget(
        new SongSetItemRow(gallerySong(3, "How Great Thou Art — a very long title that goes on and on",
                                       "Carl Boberg", u"Bb"_s, u"Bb"_s),
                           {.ordinal = 2,
                            .onOpen = noop,
                            .onKey = editable ? std::function<void()>(noop) : nullptr,
                            .onRemove = editable ? std::function<void()>(noop) : nullptr,
                            .dragIndex = edit(2)},
                           page));
    column->addWidget(new SongSetItemRow(gallerySong(4, "Removed song", "", u"E"_s, u"D"_s, false),
                                         {.ordinal = 3, .dragIndex = edit(3)}, page));
    column->addWidget(new SongSetBreakRow(
        SongSetItem{.id = 5, .type = u"VIDEO"_s},
        {.onRemove = editable ? std::function<void()>(noop) : nullptr, .dragIndex = edit(4)}, page));
    // A long caption takes the row's width before it is cut.
    column->addWidget(new SongSetBreakRow(
        SongSetItem{.id = 7,
                    .type = u"BREAK"_s,
                    .title = u"Sermon, then the offering and the announcements for the coming week"_s},
        {.onTap = noop, .dragIndex = edit(5)}, page));
    column->addWidget(
        new SongSetItemRow(gallerySong(6, "Be Thou My Vision", "Irish hymn", std::nullopt, std::nullopt),
                           {.ordinal = 4, .onOpen = noop, .dragIndex = edit(6)}, page));
    column->addStretch(1);
    return page;
  }

  QString out;
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::StreamController<QList<SongSet>>> feed;
};

TEST_F(SongSetSheetsGallery, DrawsEverySheetAndRow) {
  out = qEnvironmentVariable("SONG_SET_GALLERY");
  if (out.isEmpty()) GTEST_SKIP() << "SONG_SET_GALLERY names no folder";
  QDir().mkpath(out);
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (bool dark : {false, true}) {
      for (int width : {1280, 700}) {
        const QString tag = language + (dark ? u"-dark-"_s : u"-light-"_s) + QString::number(width);
        open(language, dark, width);
        QWidget* rows = place(entries(true));
        if (auto* first = rows->findChild<SongSetSlidable*>(u"song-set-slidable-3"_s)) first->open();
        save(u"rows-edit-"_s + tag);
        delete rows;
        rows = place(entries(false));
        save(u"rows-read-"_s + tag);

        SongSet set = gallerySet(1, "Easter", "WORKSPACE", 5, 12);
        foundation::spawn(
            showSongSetItemKeySheet(window_.get(), gallerySong(1, "Amazing Grace", "", u"C"_s, u"D"_s),
                                    u"Easter"_s),
            "[gallery]");
        save(u"key-sheet-"_s + tag);
        dismissModal();
        foundation::spawn(
            showSongSetItemKeySheet(window_.get(), gallerySong(1, "Amazing Grace", "", {}, {}), u"Easter"_s),
            "[gallery]");
        save(u"key-sheet-nokey-"_s + tag);
        dismissModal();
        foundation::spawn(showSongSetBreakSheet(window_.get(), u"Sermon"_s, true), "[gallery]");
        save(u"break-sheet-"_s + tag);
        dismissModal();
        foundation::spawn(showSongSetUnknownRowSheet(window_.get()), "[gallery]");
        save(u"unknown-sheet-"_s + tag);
        dismissModal();
        foundation::spawn(showSongSetEditSheet(window_.get(), container_.get(), set), "[gallery]");
        foundation::testing::spinUntil(
            [&] {
              settle();
              return shown(u"song-set-visibility-shared"_s);
            },
            std::chrono::seconds(5));
        save(u"edit-sheet-"_s + tag);
        dismissModal();
        foundation::spawn(showAddSongsToSetSheet(window_.get(), container_.get(), 1), "[gallery]");
        settle();
        if (auto* list = find<VirtualListView>(u"add-songs-list"_s)) {
          emit list->rowClicked(u"add-songs-row-holy"_s, QString());
          emit list->rowClicked(u"add-songs-row-amazing-grace"_s, QString());
        }
        save(u"add-songs-"_s + tag);
        dismissModal();
        delete rows;
        auto* sets = place(new SongSetsListView(*container_, {.selectedSetId = 2}));
        foundation::testing::spinUntil(
            [&] {
              settle();
              return sets->state() == SongSetsListView::State::list;
            },
            std::chrono::seconds(5));
        save(u"sets-list-"_s + tag);
        delete sets;
        place(new SongSetBreakPage(SongSetItem{.id = 2, .type = u"BREAK"_s, .title = u"Sermon"_s}));
        save(u"break-page-"_s + tag);
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
