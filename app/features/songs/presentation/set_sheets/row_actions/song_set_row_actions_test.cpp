// ctest-label: realtime (the set cache lives in the local database on its own thread)
// The set sheets over the real set repository and a scripted server: the edit sheet creating, saving and
// deleting with the visibility each membership allows and the failure texts; the add-songs sheet ticking and
// submitting songs; and the entry actions sending a changed key, a caption and a break, or nothing.
#include "app/features/songs/presentation/set_sheets/row_actions/song_set_row_actions.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_to_set_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_row.h"
#include "app/features/songs/presentation/set_sheets/song_sets_list_view.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/l10n/received_text.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QAccessible>
#include <QtTest/QTest>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

template <typename T>
QCoro::Task<> actionsTestStore(QCoro::Task<T> task, std::optional<T>* out) {
  *out = co_await std::move(task);
}

QCoro::Task<> actionsTestRun(QCoro::Task<> task, bool* done) {
  co_await std::move(task);
  *done = true;
}

MyWorkspaceMembership gActionsMembership;

QCoro::Task<MyWorkspaceMembership> actionsTestMembership(foundation::Ref) { co_return gActionsMembership; }

Json itemJson(qint64 id, int position, const char* type, const char* title = nullptr,
              const char* songKey = nullptr) {
  Json item = {{"id", id}, {"position", position}, {"type", type}, {"available", true}};
  if (title) item["title"] = title;
  if (std::string(type) == "SONG") {
    item["songSlug"] = "amazing-grace";
    item["songTitle"] = "Amazing Grace";
    item["arrangementKey"] = "C";
  }
  if (songKey) item["songKey"] = songKey;
  return item;
}

Json setJson(qint64 id, const char* title, const char* visibility, Json items = Json::array()) {
  return {{"id", id},
          {"title", title},
          {"visibility", visibility},
          {"itemCount", 0},
          {"mine", true},
          {"canEdit", true},
          {"items", items},
          {"createdAt", "2026-03-01T10:00:00Z"},
          {"updatedAt", "2026-03-01T10:00:00Z"}};
}

Song offeredSong(const char* slug, const char* title) {
  Song song;
  song.slug = QString::fromUtf8(slug);
  song.title = QString::fromUtf8(title);
  song.author = u"Traditional"_s;
  return song;
}

class SongSetRowActionsTest : public testing::ScreenFixture {
 protected:
  void TearDown() override {
    stop();
    if (db) foundation::testing::runAsync([this]() -> QCoro::Task<> { co_await db->close(); });
  }

  void open(const char* language = "en", SongsSourceKind source = SongsSourceKind::online) {
    const QString folder = dir.path();
    db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
    SongsListView view;
    view.data = foundation::AsyncValue<SongsListData>::data(
        {.source = source,
         .songs = source == SongsSourceKind::bundled
                      ? QList<Song>{}
                      : QList<Song>{offeredSong("amazing-grace", "Amazing Grace"),
                                    offeredSong("holy", "Holy"), offeredSong("be-thou", "Be Thou My Vision")},
         .total = 3});
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()));
    o.push_back(appDatabaseProvider.overrideWithValue(db));
    o.push_back(myWorkspaceMembershipProvider.overrideWith(actionsTestMembership));
    o.push_back(songsListViewProvider.overrideWithValue(view));
    o.push_back(songSetsProvider.overrideWith([this](foundation::Ref&) {
      setsFeed = std::make_shared<foundation::StreamController<QList<SongSet>>>(
          foundation::StreamController<QList<SongSet>>::single());
      setsFeed->add(cachedSets);
      return setsFeed->stream();
    }));
    o.push_back(routerOverride({"/songs", "/song-sets/detail"}));
    start(std::move(o), QSize(420, 900), QLocale(QString::fromLatin1(language)));
  }

  // Waits, in real time, for the database's thread and the scripted replies.
  bool waitFor(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          settle();
          return ready();
        },
        10s);
  }
  void type(const QString& key, const QString& text) {
    QWidget* editor = nullptr;
    if (auto* field = find<HalvorenTextField>(key)) editor = field->input()->editor();
    if (auto* search = find<HalvorenSearchField>(key)) editor = search->input()->editor();
    ASSERT_NE(editor, nullptr) << key.toStdString();
    QTest::keyClicks(editor, text);
    settle();
  }
  bool pressable(const QString& key) {
    auto* button = find<FullWidthButton>(key);
    return button && button->isEnabled() && !button->isLoading();
  }
  QString text(const QString& key) {
    auto* label = find<KitLabel>(key);
    return label && label->isVisibleTo(window_.get()) ? label->text() : QString();
  }
  void member(bool manage, const char* status = "ACTIVE") {
    gActionsMembership = {};
    gActionsMembership.membershipStatus = QString::fromLatin1(status);
    if (manage) gActionsMembership.permissions = {u"songs:set:manage"_s};
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  QList<SongSet> cachedSets;
  std::shared_ptr<foundation::StreamController<QList<SongSet>>> setsFeed;
};

SongSet cachedSet(qint64 id, const char* title, bool mine, const char* visibility = "PERSONAL") {
  SongSet set;
  set.id = id;
  set.title = QString::fromUtf8(title);
  set.mine = mine;
  set.visibility = QString::fromLatin1(visibility);
  set.itemCount = 3;
  return set;
}

TEST_F(SongSetRowActionsTest, TheSetsListInvitesToANewSetOnlyWithoutAFilter) {
  member(true);
  open();
  int created = 0;
  auto* view = place(new SongSetsListView(*container_, {.onCreate = [&] { ++created; }}));
  ASSERT_TRUE(waitFor([&] { return view->state() == SongSetsListView::State::empty; }));
  EXPECT_TRUE(shown(u"song-sets-empty"_s));
  click(u"song-sets-new"_s);
  EXPECT_EQ(created, 1);
  // Blanks alone are no filter.
  view->setQuery(u"   "_s);
  settle();
  EXPECT_FALSE(view->filtered());
  EXPECT_TRUE(shown(u"song-sets-empty"_s));
  container_->read(songSetsScopeProvider.notifier())->setState(SongSetScope::mine);
  view->setQuery(u""_s);
  view->setQuery(u" "_s);
  settle();
  EXPECT_TRUE(view->filtered());
  EXPECT_TRUE(shown(u"song-sets-empty-filtered"_s));
  EXPECT_EQ(text(u"song-sets-empty-filtered"_s), u"No sets in this filter"_s);
  EXPECT_FALSE(shown(u"song-sets-new"_s));
}

TEST_F(SongSetRowActionsTest, ASetRowOpensThroughTheCallbackOrItsPage) {
  member(true);
  cachedSets = {cachedSet(12, "Easter", true), cachedSet(13, "Advent", false, "WORKSPACE"),
                cachedSet(14, "Private", false)};
  open();
  std::optional<qint64> opened;
  auto* pane = place(new SongSetsListView(
      *container_, {.onOpen = [&](const SongSet& set) { opened = set.id; }, .selectedSetId = 13}));
  ASSERT_TRUE(waitFor([&] { return pane->state() == SongSetsListView::State::list; }));
  QList<qint64> ids;
  for (const SongSet& set : pane->sets()) ids << set.id;
  EXPECT_EQ(ids, (QList<qint64>{12, 13, 14}));
  // A screen reader reads each row as it shows: its title (set apart, as its author wrote it), its songs line
  // and its badge.
  QStringList read;
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(pane->list()->viewport());
  ASSERT_NE(rows, nullptr);
  for (int i = 0; i < rows->childCount(); ++i) read << rows->child(i)->text(QAccessible::Name);
  ASSERT_EQ(read.size(), 3);
  const QStringList shown{u"Easter"_s, u"Advent"_s, u"Private"_s};
  const QStringList badges{u"Personal"_s, u"Shared"_s, u"Personal"_s};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i], ListRowModel::spokenRow(
                           {receivedRun(shown[i]), songSetSubtitle(pane->sets()[i], pane), badges[i]}));
    EXPECT_TRUE(read[i].contains(u" song"_s)) << read[i].toStdString();
  }
  emit pane->list()->rowClicked(u"song-set-row-13"_s, QString());
  EXPECT_EQ(opened, 13);
  delete pane;
  container_->read(songSetsScopeProvider.notifier())->setState(SongSetScope::shared);
  auto* tab = place(new SongSetsListView(*container_, {}));
  ASSERT_TRUE(waitFor([&] { return tab->state() == SongSetsListView::State::list; }));
  ASSERT_EQ(tab->sets().size(), 1);
  emit tab->list()->rowClicked(u"song-set-row-13"_s, QString());
  settle();
  EXPECT_EQ(topLocation(), u"/song-sets/detail?id=13"_s);
  // The set's screen shows the picked set until its cache answers: it reads it as a shared record.
  const auto* extra = std::any_cast<std::shared_ptr<const SongSet>>(&router_->pages().last().state.extra);
  ASSERT_TRUE(extra && *extra) << "the picked set travels as the set screen's extra";
  EXPECT_EQ((*extra)->id, 13);
  EXPECT_EQ((*extra)->title, u"Advent"_s);
}

TEST_F(SongSetRowActionsTest, CreatingWithoutTheRightMakesAPersonalSet) {
  member(false);
  open();
  answer(u"POST /api/v1/song-sets"_s, ok(setJson(31, "Easter", "PERSONAL")));
  std::optional<std::optional<SongSetEditResult>> got;
  foundation::spawn(
      actionsTestStore(showSongSetEditSheet(window_.get(), container_.get(), std::nullopt), &got), "[test]");
  ASSERT_TRUE(waitFor([&] { return shown(u"song-set-visibility-no-permission-hint"_s); }));
  EXPECT_FALSE(shown(u"song-set-visibility-shared"_s));
  EXPECT_FALSE(shown(u"song-set-delete-action"_s));
  type(u"song-set-edit-name"_s, u"   "_s);
  EXPECT_FALSE(pressable(u"song-set-edit-submit"_s));
  type(u"song-set-edit-name"_s, u"Easter "_s);
  ASSERT_TRUE(pressable(u"song-set-edit-submit"_s));
  click(u"song-set-edit-submit"_s);
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  const Json body = lastBody(u"POST /api/v1/song-sets"_s);
  EXPECT_EQ(body["title"], "Easter");
  EXPECT_EQ(body["visibility"], "PERSONAL");
  ASSERT_TRUE(got->has_value());
  ASSERT_TRUE(std::holds_alternative<SongSetSaved>(**got));
  EXPECT_EQ(std::get<SongSetSaved>(**got).set.id, 31);
}

TEST_F(SongSetRowActionsTest, AManagerPicksSharedAndAFailureStaysInTheSheet) {
  member(true);
  open();
  answer(u"POST /api/v1/song-sets"_s, refusal(403, "SONG_SET.FORBIDDEN"));
  std::optional<std::optional<SongSetEditResult>> got;
  foundation::spawn(
      actionsTestStore(showSongSetEditSheet(window_.get(), container_.get(), std::nullopt), &got), "[test]");
  ASSERT_TRUE(waitFor([&] { return shown(u"song-set-visibility-shared"_s); }));
  type(u"song-set-edit-name"_s, u"Easter"_s);
  click(u"song-set-visibility-shared"_s);
  click(u"song-set-edit-submit"_s);
  ASSERT_TRUE(waitFor([&] { return !text(u"song-set-edit-error"_s).isEmpty(); }));
  EXPECT_EQ(text(u"song-set-edit-error"_s), u"Shared sets are run by whoever the church trusts with them."_s);
  EXPECT_EQ(lastBody(u"POST /api/v1/song-sets"_s)["visibility"], "WORKSPACE");
  EXPECT_FALSE(got.has_value());
  EXPECT_TRUE(pressable(u"song-set-edit-submit"_s));
  // Picking a pill clears the failure text.
  click(u"song-set-visibility-personal"_s);
  EXPECT_EQ(text(u"song-set-edit-error"_s), QString());
  dismissModal();
  EXPECT_TRUE(got.has_value() && !got->has_value());
}

TEST_F(SongSetRowActionsTest, EditingASharedSetWithoutTheRightKeepsItsVisibility) {
  member(false);
  open();
  SongSet existing;
  existing.id = 12;
  existing.title = u"Easter"_s;
  existing.visibility = u"WORKSPACE"_s;
  answer(u"PATCH /api/v1/song-sets/12"_s, ok(setJson(12, "Easter Sunday", "WORKSPACE")));
  std::optional<std::optional<SongSetEditResult>> got;
  foundation::spawn(actionsTestStore(showSongSetEditSheet(window_.get(), container_.get(), existing), &got),
                    "[test]");
  ASSERT_TRUE(waitFor([&] { return shown(u"song-set-visibility-stays-shared-hint"_s); }));
  EXPECT_EQ(find<FullWidthButton>(u"song-set-edit-submit"_s)->label(), u"Save"_s);
  type(u"song-set-edit-name"_s, u" Sunday"_s);
  click(u"song-set-edit-submit"_s);
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  const Json body = lastBody(u"PATCH /api/v1/song-sets/12"_s);
  EXPECT_EQ(body["title"], "Easter Sunday");
  EXPECT_FALSE(body.contains("visibility")) << body.dump();
}

TEST_F(SongSetRowActionsTest, DeletingAsksFirstAndAGoneSetCountsAsDeleted) {
  member(true);
  open("ru");
  SongSet existing;
  existing.id = 12;
  existing.title = u"Пасха"_s;
  existing.serviceDate = foundation::DateTime::utc(2026, 12, 31);
  answer(u"DELETE /api/v1/song-sets/12"_s, refusal(404, "SONG_SET.NOT_FOUND"));
  std::optional<std::optional<SongSetEditResult>> got;
  foundation::spawn(actionsTestStore(showSongSetEditSheet(window_.get(), container_.get(), existing), &got),
                    "[test]");
  ASSERT_TRUE(waitFor([&] { return shown(u"song-set-delete-action"_s); }));
  // The service day as a calendar day, in the sheet's language.
  auto* dateValue = qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"song-set-edit-date"_s)->valueWidget());
  ASSERT_NE(dateValue, nullptr);
  EXPECT_EQ(dateValue->text(), u"31 декабря"_s);
  click(u"song-set-delete-action"_s);
  ASSERT_TRUE(shown(u"halvoren-dialog-secondary"_s));
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/song-sets/12"_s), 0);
  EXPECT_FALSE(got.has_value());
  click(u"song-set-delete-action"_s);
  click(u"halvoren-dialog-primary"_s);
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/song-sets/12"_s), 1);
  ASSERT_TRUE(got->has_value());
  EXPECT_TRUE(std::holds_alternative<SongSetDeleted>(**got));
}

TEST_F(SongSetRowActionsTest, AddingSongsSendsThemInTheOrderTicked) {
  member(true);
  open();
  answer(u"POST /api/v1/song-sets/12/items"_s, refusal(500, "INTERNAL"));
  std::optional<std::optional<SongSetDetail>> got;
  foundation::spawn(actionsTestStore(showAddSongsToSetSheet(window_.get(), container_.get(), 12), &got),
                    "[test]");
  settle();
  EXPECT_EQ(text(u"add-songs-line"_s), u"Pick songs — they go to the end of the set"_s);
  EXPECT_FALSE(pressable(u"add-songs-submit"_s));
  auto* list = find<VirtualListView>(u"add-songs-list"_s);
  ASSERT_NE(list, nullptr);
  auto tick = [&](const char* slug) {
    emit list->rowClicked(u"add-songs-row-"_s + QString::fromLatin1(slug), QString());
    settle();
  };
  tick("holy");
  tick("amazing-grace");
  EXPECT_EQ(text(u"add-songs-line"_s), u"2 selected · appended to the end"_s);
  EXPECT_EQ(find<FullWidthButton>(u"add-songs-submit"_s)->label(), u"Add 2"_s);
  EXPECT_TRUE(shown(u"add-songs-chip-holy"_s));
  // A search that hides a ticked song keeps it ticked, with its chip.
  type(u"add-songs-search"_s, u"vision"_s);
  EXPECT_TRUE(shown(u"add-songs-chip-holy"_s));
  server_.delay = 200ms;
  click(u"add-songs-submit"_s);
  EXPECT_FALSE(pressable(u"add-songs-submit"_s));
  ASSERT_TRUE(waitFor([&] {
    clock_.advance(50ms);
    return !text(u"add-songs-error"_s).isEmpty();
  }));
  const Json body = lastBody(u"POST /api/v1/song-sets/12/items"_s);
  ASSERT_EQ(body["items"].size(), 2u);
  EXPECT_EQ(body["items"][0]["songSlug"], "holy");
  EXPECT_EQ(body["items"][1]["songSlug"], "amazing-grace");
  EXPECT_EQ(text(u"add-songs-error"_s), u"Couldn't add the songs"_s);
  EXPECT_TRUE(pressable(u"add-songs-submit"_s));
  // Unticking through the chip clears the failure text.
  click(u"add-songs-chip-holy"_s);
  EXPECT_EQ(text(u"add-songs-error"_s), QString());
  EXPECT_EQ(find<FullWidthButton>(u"add-songs-submit"_s)->label(), u"Add 1"_s);

  server_.delay = 0ms;
  answer(u"POST /api/v1/song-sets/12/items"_s,
         ok(setJson(12, "Easter", "PERSONAL", Json::array({itemJson(5, 1, "SONG")}))));
  click(u"add-songs-submit"_s);
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  ASSERT_TRUE(got->has_value());
  EXPECT_EQ((*got)->items.size(), 1);
}

TEST_F(SongSetRowActionsTest, TheBuiltInSongsOfferNothingToAdd) {
  member(true);
  open("ru", SongsSourceKind::bundled);
  std::optional<std::optional<SongSetDetail>> got;
  foundation::spawn(actionsTestStore(showAddSongsToSetSheet(window_.get(), container_.get(), 12), &got),
                    "[test]");
  settle();
  EXPECT_EQ(text(u"add-songs-empty"_s),
            u"Сборник церкви сейчас недоступен — подключитесь к сети, и песни можно будет добавить."_s);
  EXPECT_EQ(find<FullWidthButton>(u"add-songs-submit"_s)->label(), u"Добавить 0"_s);
  dismissModal();
  EXPECT_TRUE(got.has_value() && !got->has_value());
}

TEST_F(SongSetRowActionsTest, TheKeySheetSendsTheChosenKeyOnly) {
  member(true);
  open();
  answer(u"PATCH /api/v1/song-sets/12/items/5"_s, ok(itemJson(5, 1, "SONG", nullptr, "C")));
  SongSetRowActions actions(*container_, {});
  SongSet set;
  set.id = 12;
  set.title = u"Easter"_s;
  SongSetItem entry;
  entry.id = 5;
  entry.songTitle = u"Amazing Grace"_s;
  entry.arrangementKey = u"C"_s;
  entry.songKey = u"D"_s;
  bool done = false;
  foundation::spawn(actionsTestRun(actions.openItemSheet(window_.get(), set, entry), &done), "[test]");
  settle();
  click(u"song-set-key-down"_s);
  click(u"song-set-key-up"_s);
  dismissModal();
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(hitsOf(u"PATCH /api/v1/song-sets/12/items/5"_s), 0);

  done = false;
  foundation::spawn(actionsTestRun(actions.openItemSheet(window_.get(), set, entry), &done), "[test]");
  settle();
  click(u"song-set-key-down"_s);
  click(u"song-set-key-down"_s);
  dismissModal();
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(lastBody(u"PATCH /api/v1/song-sets/12/items/5"_s)["songKey"], "C");
  EXPECT_EQ(shownToast(), QString());
}

TEST_F(SongSetRowActionsTest, BreaksSendACaptionOnlyWhenItChanged) {
  member(true);
  open();
  int changed = 0;
  SongSetRowActions actions(*container_, [&] { ++changed; });
  SongSetItem entry;
  entry.id = 8;
  entry.type = u"BREAK"_s;
  entry.title = u"Sermon"_s;
  answer(u"PATCH /api/v1/song-sets/12/items/8"_s, refusal(403, "SONG_SET.FORBIDDEN"));
  bool done = false;
  foundation::spawn(actionsTestRun(actions.editBreak(window_.get(), 12, entry), &done), "[test]");
  settle();
  click(u"song-set-break-submit"_s);
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(hitsOf(u"PATCH /api/v1/song-sets/12/items/8"_s), 0);

  done = false;
  foundation::spawn(actionsTestRun(actions.editBreak(window_.get(), 12, entry), &done), "[test]");
  settle();
  find<HalvorenTextField>(u"song-set-break-title"_s)->controller()->clear();
  click(u"song-set-break-submit"_s);
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(lastBody(u"PATCH /api/v1/song-sets/12/items/8"_s)["title"], "");
  EXPECT_EQ(shownToast(), u"Shared sets are run by whoever the church trusts with them."_s);

  answer(u"POST /api/v1/song-sets/12/items"_s,
         ok(setJson(12, "Easter", "PERSONAL", Json::array({itemJson(9, 1, "BREAK")}))));
  done = false;
  foundation::spawn(actionsTestRun(actions.addBreak(window_.get(), 12), &done), "[test]");
  settle();
  click(u"song-set-break-submit"_s);
  ASSERT_TRUE(waitFor([&] { return done; }));
  const Json added = lastBody(u"POST /api/v1/song-sets/12/items"_s);
  EXPECT_EQ(added["items"][0]["type"], "BREAK");
  EXPECT_FALSE(added["items"][0].contains("title"));
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace halvoren
