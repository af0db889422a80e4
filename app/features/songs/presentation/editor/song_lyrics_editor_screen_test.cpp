// The lyrics editor over a scripted server: what it edits, what a save sends (a fork, a patch of the changed
// fields only, the default switch), the refusals in words and the questions before unsaved changes go.
#include "app/features/songs/presentation/editor/song_lyrics_editor_screen.h"
#include "app/features/songs/data/pending_song_fork_store.h"

#include "app/core/api/api_providers.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json editorArrangement(qint64 id, const char* scope, const char* body, bool isDefault, bool canonical,
                       const char* key = nullptr) {
  Json a = {{"id", id},
            {"songSlug", "grace"},
            {"scope", scope},
            {"body", body},
            {"isCanonical", canonical},
            {"isWorkspaceDefault", isDefault},
            {"updatedAt", "2026-01-01T10:00:00Z"}};
  if (key) a["key"] = key;
  return a;
}

Json editorSong(Json arrangements) {
  return {{"slug", "grace"},
          {"title", "Amazing Grace"},
          {"language", "en"},
          {"themes", Json::array()},
          {"origin", "CATALOG"},
          {"status", "ACTIVE"},
          {"isFavorite", false},
          {"publicVisible", true},
          {"arrangements", arrangements},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

Json invalidChordPro(std::optional<int> line, const char* reason) {
  Json payload = Json::object();
  if (reason) payload["reason"] = reason;
  if (line) payload["line"] = *line;
  return {{"success", false},
          {"data", nullptr},
          {"error", {{"code", "SONG.INVALID_CHORDPRO"}, {"message", "Bad ChordPro"}, {"payload", payload}}},
          {"meta", {{"requestId", "rq"}}}};
}

const QString kSongGet = u"GET /api/v1/songs/grace"_s;
const QString kFork = u"POST /api/v1/songs/grace/arrangements"_s;
const QString kDefault = u"PUT /api/v1/songs/grace/default-arrangement"_s;

// A key-value table that cannot be written: reads answer, every write fails.
class UnwritableForkStore final : public PendingSongForkStore {
 public:
  QCoro::Task<std::optional<qint64>> read(QString) override { co_return std::nullopt; }
  QCoro::Task<> remember(QString, qint64) override {
    throw std::runtime_error("disk I/O error");
    co_return;
  }
  QCoro::Task<> forget(QString) override {
    throw std::runtime_error("disk I/O error");
    co_return;
  }
};

class SongLyricsEditorTest : public testing::ScreenFixture {
 protected:
  void open(Json arrangements, std::optional<QString> title = u"Amazing Grace"_s,
            const QLocale& locale = QLocale(QLocale::English)) {
    answer(kSongGet, ok(editorSong(std::move(arrangements))));
    std::vector<foundation::Override> o = {routerOverride({"/songs/edit", "/songs"}),
                                           apiClientProvider.overrideWithValue(server_.client()),
                                           pendingSongForkStoreProvider.overrideWithValue(forks)};
    start(std::move(o), QSize(420, 900), locale);
    screen = place(new SongLyricsEditorScreen(*container_, u"grace"_s, std::move(title)));
  }
  void type(const QString& key, const QString& text) {
    find<HalvorenTextField>(key)->controller()->setText(text);
    settle();
  }
  QString text(const QString& key) { return find<HalvorenTextField>(key)->controller()->text(); }
  QString errorText() { return find<KitLabel>(u"song-edit-error"_s)->text(); }

  std::shared_ptr<PendingSongForkStore> forks = std::make_shared<InMemoryPendingSongForkStore>();
  SongLyricsEditorScreen* screen = nullptr;
};

TEST_F(SongLyricsEditorTest, ACatalogueSongIsForkedAndMadeTheChurchsDefault) {
  open(Json::array({editorArrangement(1, "CATALOG", "[G]Amazing grace", false, true, "G")}));
  EXPECT_TRUE(shown(u"song-edit-body"_s));
  EXPECT_EQ(text(u"song-edit-body"_s), u"[G]Amazing grace"_s);
  EXPECT_EQ(text(u"song-edit-key"_s), u"G"_s);
  EXPECT_EQ(
      find<KitLabel>(u"song-edit-notice"_s)->text(),
      u"The changes will be saved as your church's own arrangement. The shared catalog lyrics stay as they are."_s);
  EXPECT_FALSE(screen->isDirty());
  EXPECT_TRUE(screen->canSave()) << "a body that is not blank can be saved unchanged";

  type(u"song-edit-body"_s, u"   \n  "_s);
  EXPECT_FALSE(screen->canSave()) << "spaces only";
  type(u"song-edit-body"_s, u"[G]Amazing grace, how sweet"_s);
  type(u"song-edit-caption"_s, u"  Ours  "_s);
  answer(kFork, ok(editorArrangement(9, "WORKSPACE", "[G]Amazing grace, how sweet", false, false, "G")));
  answer(kDefault, ok(Json::object()));
  click(u"song-edit-save"_s);
  ASSERT_EQ(hitsOf(kFork), 1);
  EXPECT_EQ(lastBody(kFork)["body"], "[G]Amazing grace, how sweet");
  EXPECT_EQ(lastBody(kFork)["basedOnArrangementId"], 1);
  EXPECT_EQ(lastBody(kFork)["title"], "Ours");
  EXPECT_EQ(hitsOf(kDefault), 1);
  EXPECT_EQ(lastBody(kDefault)["arrangementId"], 9);
}

TEST_F(SongLyricsEditorTest, AFailedDefaultSwitchFallsBackToPatchingAndASecondSaveSendsNoPatch) {
  open(Json::array({editorArrangement(1, "CATALOG", "[G]Amazing grace", false, true)}));
  type(u"song-edit-body"_s, u"[G]Amazing grace, ours"_s);
  answer(kFork, ok(editorArrangement(9, "WORKSPACE", "[G]Amazing grace, ours", false, false)));
  answer(kDefault, refusal(500, "INTERNAL", "boom"));
  click(u"song-edit-save"_s);
  EXPECT_EQ(
      errorText(),
      u"The arrangement is saved, but your church still sees the previous lyrics. Click Save once more."_s);
  ASSERT_TRUE(screen->target().has_value());
  EXPECT_EQ(screen->target()->mode, SongArrangementSaveMode::patch);
  EXPECT_EQ(screen->target()->target->id, 9);
  EXPECT_FALSE(screen->isDirty()) << "the saved text is the new baseline";
  EXPECT_EQ(find<KitLabel>(u"song-edit-notice"_s)->text(),
            u"The changes will be saved in your church's arrangement."_s);
  EXPECT_EQ(foundation::testing::runTask(clock_, forks->read(u"grace"_s)), 9)
      << "remembered, so a later opening patches it";

  answer(kDefault, ok(Json::object()));
  click(u"song-edit-save"_s);
  EXPECT_EQ(hitsOf(kFork), 1) << "no second fork";
  EXPECT_EQ(hitsOf(u"PATCH /api/v1/songs/grace/arrangements/9"_s), 0) << "nothing changed, nothing patched";
  EXPECT_EQ(hitsOf(kDefault), 2) << "the default is tried again";
  EXPECT_EQ(foundation::testing::runTask(clock_, forks->read(u"grace"_s)), std::nullopt);
}

TEST_F(SongLyricsEditorTest, ASavedArrangementIsASuccessEvenWhenTheLocalNoteCannotBeWritten) {
  forks = std::make_shared<UnwritableForkStore>();
  open(Json::array({editorArrangement(1, "CATALOG", "[G]Amazing grace", false, true)}));
  type(u"song-edit-body"_s, u"[G]Amazing grace, ours"_s);
  answer(kFork, ok(editorArrangement(9, "WORKSPACE", "[G]Amazing grace, ours", false, false)));
  answer(kDefault, ok(Json::object()));
  click(u"song-edit-save"_s);
  EXPECT_EQ(hitsOf(kDefault), 1);
  EXPECT_EQ(errorText(), QString()) << "the lyrics are saved";
  EXPECT_EQ(topLocation(), u"/songs"_s) << "the editor leaves with the saved arrangement";
}

TEST_F(SongLyricsEditorTest, ARefusedChordProNamesTheLineAndKeepsTheText) {
  open(Json::array({editorArrangement(4, "WORKSPACE", "[G]Ours", true, false)}));
  EXPECT_EQ(find<KitLabel>(u"song-edit-notice"_s)->text(),
            u"The changes will be saved in your church's arrangement."_s);
  const struct {
    std::optional<int> line;
    const char* reason;
    QString shown;
  } cases[] = {
      {12, "unclosed chord bracket", u"Line 12: \u2068unclosed chord bracket\u2069"_s},
      {std::nullopt, "unclosed chord bracket",
       u"The lyrics can't be parsed: \u2068unclosed chord bracket\u2069"_s},
      {12, nullptr, u"Bad ChordPro"_s},  // no reason: the server's message
  };
  for (const auto& c : cases) {
    type(u"song-edit-body"_s, u"[G Ours"_s);
    answer(u"PATCH /api/v1/songs/grace/arrangements/4"_s,
           foundation::FakeReply::json(422, invalidChordPro(c.line, c.reason)));
    click(u"song-edit-save"_s);
    EXPECT_EQ(errorText(), c.shown);
    EXPECT_EQ(text(u"song-edit-body"_s), u"[G Ours"_s);
    EXPECT_TRUE(screen->canSave());
  }
}

TEST_F(SongLyricsEditorTest, FailureTextsByCode) {
  open(Json::array());
  answer(kSongGet, refusal(500, "INTERNAL", ""));
  screen->deleteLater();
  settle();
  screen = place(new SongLyricsEditorScreen(*container_, u"grace"_s));
  const struct {
    int status;
    const char* code;
    const char* message;
    QString shown;
  } cases[] = {
      {404, "SONG.NOT_FOUND", "x", u"The song or its arrangement was not found"_s},
      {404, "SONG.ARRANGEMENT_NOT_FOUND", "x", u"The song or its arrangement was not found"_s},
      {409, "SONG.ARRANGEMENT_NOT_EDITABLE", "x", u"This arrangement can't be edited"_s},
      {403, "WORKSPACE.PERMISSION_DENIED", "x", u"You don't have the rights to edit this song's lyrics"_s},
      {500, "INTERNAL", "Server is tired", u"Server is tired"_s},
      {500, "INTERNAL", "", u"Couldn't open the lyrics for editing"_s},
  };
  for (const auto& c : cases) {
    answer(kSongGet, refusal(c.status, c.code, c.message));
    click(u"song-edit-retry"_s);
    EXPECT_TRUE(shown(u"song-edit-load-error"_s)) << c.code;
    EXPECT_EQ(find<KitLabel>(u"song-edit-load-error-text"_s)->text(), c.shown) << c.code;
  }
}

TEST_F(SongLyricsEditorTest, EmptySongsLoadFailuresAndTheTitleLine) {
  open(Json::array(), std::nullopt);
  EXPECT_TRUE(shown(u"song-edit-empty"_s));
  EXPECT_FALSE(screen->canSave());

  answer(kSongGet, refusal(503, "INTERNAL", ""));
  screen->deleteLater();
  settle();
  screen = place(new SongLyricsEditorScreen(*container_, u"grace"_s));
  EXPECT_TRUE(shown(u"song-edit-load-error"_s));
  answer(kSongGet, ok(editorSong(Json::array({editorArrangement(1, "CATALOG", "[G]x", false, true)}))));
  click(u"song-edit-retry"_s);
  EXPECT_TRUE(shown(u"song-edit-body"_s));
}

TEST_F(SongLyricsEditorTest, LeavingWithChangesAsksAndAnUndoneChangeDoesNot) {
  open(Json::array({editorArrangement(1, "CATALOG", "[G]Amazing grace", false, true)}));
  type(u"song-edit-body"_s, u"[G]Amazing grace!"_s);
  EXPECT_TRUE(screen->isDirty());
  EXPECT_TRUE(screen->popVeto()()) << "the router's pop is refused";
  settle();
  EXPECT_TRUE(modalOpen());
  click(u"halvoren-dialog-secondary"_s);  // Stay
  EXPECT_FALSE(modalOpen());

  type(u"song-edit-body"_s, u"[G]Amazing grace"_s);
  EXPECT_FALSE(screen->isDirty()) << "typed back to what it was";
  EXPECT_FALSE(screen->popVeto()());
  settle();
  EXPECT_FALSE(modalOpen());
}

TEST_F(SongLyricsEditorTest, RussianTexts) {
  open(Json::array({editorArrangement(1, "CATALOG", "[G]x", false, true)}), u"Благодать"_s,
       QLocale(QLocale::Russian));
  EXPECT_EQ(find<HalvorenTextField>(u"song-edit-body"_s)->label(), u"Текст с аккордами"_s);
  EXPECT_EQ(find<KitLabel>(u"song-edit-notice"_s)->text(),
            u"Изменения сохранятся как вариант вашей церкви. Общий текст песни в каталоге не изменится."_s);
}

}  // namespace
}  // namespace halvoren
