// A song's page: the key offset moves the sheet and the subtitle through the settings sheet and back, starts at
// 0 on every opening, a body without a key moves from the song's own; the view settings are the client's one set
// (shown from the first frame, written on change, never overwritten by a late read); back closes the pane's
// detail or leaves for the songs list.
#include "app/features/songs/presentation/detail/song_detail_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/audio/audio_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/application/song_edit_providers.h"
#include "app/features/songs/data/song_prefs_store.h"
#include "app/features/songs/domain/song_arrangement.h"
#include "app/features/songs/presentation/audio_controls/song_audio_section.h"
#include "app/features/songs/presentation/detail/song_settings_sheet.h"
#include "app/features/songs/presentation/sheet_view/song_meta_header.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/fake_audio_player.h"

#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Holds the prefs in memory like the real store; its read answers after `readDelay` on the fake clock.
class RecordingPrefsStore final : public SongPrefsStore {
 public:
  RecordingPrefsStore(foundation::FakeClock& clock, std::optional<SongPrefs> held, SongPrefs stored)
      : clock_(clock), held_(held), stored_(stored) {}
  std::optional<SongPrefs> current() const override { return held_; }
  QCoro::Task<SongPrefs> read() override {
    if (readDelay > 0ms) co_await clock_.delay(readDelay);
    if (failRead) throw std::runtime_error("unreadable");
    held_ = stored_;
    co_return stored_;
  }
  QCoro::Task<> write(SongPrefs prefs) override {
    held_ = prefs;
    stored_ = prefs;
    writes.append(prefs);
    co_return;
  }
  std::chrono::milliseconds readDelay{0};
  bool failRead = false;
  QList<SongPrefs> writes;

 private:
  foundation::FakeClock& clock_;
  std::optional<SongPrefs> held_;
  SongPrefs stored_;
};

Song amazingGrace() {
  Song s;
  s.id = 7;
  s.slug = u"amazing-grace"_s;
  s.title = u"Amazing Grace"_s;
  s.author = u"John Newton"_s;
  s.key = u"G"_s;
  s.body = u"{title: Amazing Grace}\n{key: G}\n{capo: 2}\n{tempo: 72}\n[G]Amazing [C]grace how [D]sweet"_s;
  return s;
}

class SongDetailScreenTest : public testing::ScreenFixture {
 protected:
  void open(std::optional<SongPrefs> held = std::nullopt, SongPrefs stored = SongPrefs::defaults(),
            const char* language = "en") {
    store_ = std::make_shared<RecordingPrefsStore>(clock_, held, stored);
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(songPrefsStoreProvider.overrideWithValue(std::shared_ptr<SongPrefsStore>(store_)));
    o.push_back(routerOverride({"/home", "/songs"}));
    start(std::move(o), QSize(420, 800), QLocale(QString::fromLatin1(language)));
  }
  SongDetailScreen* show(Song song, std::function<void()> onClose = {}) {
    return place(new SongDetailScreen(*container_, std::move(song), std::move(onClose)));
  }
  QStringList chipsOf(SongDetailScreen* screen) { return screen->findChild<SongMetaHeader*>()->chipTexts(); }

  std::shared_ptr<RecordingPrefsStore> store_;
};

TEST_F(SongDetailScreenTest, TransposesUpTwoStepsAndBackThroughTheSettingsSheet) {
  open();
  SongDetailScreen* screen = show(amazingGrace());
  EXPECT_EQ(screen->shownKey(), u"G"_s);
  EXPECT_EQ(chipsOf(screen), (QStringList{u"G"_s, u"Capo \u20682\u2069"_s, u"\u206872\u2069 BPM"_s}));
  EXPECT_EQ(screen->sheetBody()->shownChords(), (QStringList{u"G"_s, u"C"_s, u"D"_s}));

  click(u"song-detail-settings"_s);
  ASSERT_TRUE(modalOpen());
  EXPECT_EQ(find<KitLabel>(u"song-settings-key-value"_s)->text(), u"G"_s);
  click(u"song-settings-key-raise"_s);
  click(u"song-settings-key-raise"_s);
  EXPECT_EQ(screen->semitones(), 2);
  EXPECT_EQ(screen->shownKey(), u"A"_s) << "the subtitle and the sheet's label agree";
  EXPECT_EQ(chipsOf(screen).first(), u"A"_s);
  EXPECT_EQ(screen->sheetBody()->shownChords(), (QStringList{u"A"_s, u"D"_s, u"E"_s}));
  EXPECT_EQ(screen->keyFor(2), u"A"_s);

  click(u"song-settings-key-lower"_s);
  click(u"song-settings-key-lower"_s);
  EXPECT_EQ(screen->semitones(), 0);
  EXPECT_EQ(screen->shownKey(), u"G"_s);
  EXPECT_EQ(screen->sheetBody()->shownChords(), (QStringList{u"G"_s, u"C"_s, u"D"_s}));
  dismissModal();
  EXPECT_TRUE(store_->writes.isEmpty()) << "the key offset is never stored";
}

TEST_F(SongDetailScreenTest, TheOffsetStartsAtZeroOnEveryOpening) {
  open();
  SongDetailScreen* first = show(amazingGrace());
  first->setSemitones(2);
  EXPECT_EQ(first->shownKey(), u"A"_s);
  delete first;
  SongDetailScreen* again = show(amazingGrace());
  EXPECT_EQ(again->semitones(), 0);
  EXPECT_EQ(again->shownKey(), u"G"_s);
}

TEST_F(SongDetailScreenTest, ABodyWithoutAKeyMovesFromTheSongsKey) {
  struct Case {
    const char* songKey;
    const char* body;
    int semitones;
    const char* shown;
    QStringList chords;
  };
  const Case cases[] = {{"E", "[E]Holy [A]holy", 0, "E", {u"E"_s, u"A"_s}},
                        {"E", "[E]Holy [A]holy", 3, "G", {u"G"_s, u"C"_s}},
                        {"E", "[E]Holy [A]holy", -1, "Eb", {u"Eb"_s, u"Ab"_s}},
                        {" Bb ", "Holy holy", 5, "Eb", {}},
                        {"free", "[E]Holy", 2, "free", {u"F#"_s}},
                        {"", "{key: D}\n[D]Holy", 3, "F", {u"F"_s}},
                        {"C", "{key: Am}\n[Am]Holy", 1, "Bbm", {u"Bbm"_s}}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    SCOPED_TRACE(c.semitones);
    Song song = amazingGrace();
    song.key = QString::fromUtf8(c.songKey);
    song.body = QString::fromUtf8(c.body);
    SongDetailScreen* screen = show(song);
    screen->setSemitones(c.semitones);
    EXPECT_EQ(screen->shownKey(), QString::fromUtf8(c.shown));
    EXPECT_EQ(screen->keyFor(c.semitones), QString::fromUtf8(c.shown)) << "the settings sheet's label agrees";
    EXPECT_EQ(screen->sheetBody()->shownChords(), c.chords);
    delete screen;
  }
}

TEST_F(SongDetailScreenTest, ViewSettingsAreOneSetForTheClientAndWrittenOnChange) {
  const SongPrefs bigger = SongPrefs::defaults().withLyricFontScale(1.15);
  open(bigger, bigger);
  SongDetailScreen* first = show(amazingGrace());
  EXPECT_EQ(first->prefs(), bigger) << "the first frame already uses the held settings";
  EXPECT_EQ(first->sheetBody()->prefs(), bigger);

  click(u"song-detail-settings"_s);
  click(u"song-settings-lyric-larger"_s);
  click(u"song-settings-show-chords"_s);
  dismissModal();
  const SongPrefs changed = bigger.withLyricFontScale(1.3).withShowChords(false);
  EXPECT_EQ(first->prefs(), changed);
  EXPECT_EQ(first->sheetBody()->prefs(), changed);
  ASSERT_EQ(store_->writes.size(), 2);
  EXPECT_EQ(store_->writes.last(), changed);

  Song other = amazingGrace();
  other.slug = u"holy"_s;
  other.title = u"Holy, Holy, Holy"_s;
  SongDetailScreen* second = show(other);
  EXPECT_EQ(second->prefs(), changed) << "the next song opens with them at once";
}

TEST_F(SongDetailScreenTest, AStoredValueArrivingLateAppliesUnlessTheReaderChangedTheSettings) {
  const SongPrefs stored = SongPrefs::defaults().withChordFontScale(2.0);
  struct Case {
    const char* name;
    bool touch;
    bool failRead;
    SongPrefs expected;
  };
  const SongPrefs touched = SongPrefs::defaults().withWrapLines(false);
  const Case cases[] = {{"untouched", false, false, stored},
                        {"touched meanwhile", true, false, touched},
                        {"unreadable", false, true, SongPrefs::defaults()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(std::nullopt, stored);
    store_->readDelay = 50ms;
    store_->failRead = c.failRead;
    SongDetailScreen* screen = show(amazingGrace());
    EXPECT_EQ(screen->prefs(), SongPrefs::defaults()) << "nothing held yet: the defaults";
    if (c.touch) screen->applyPrefs(touched);
    clock_.advance(50ms);
    settle();
    EXPECT_EQ(screen->prefs(), c.expected);
    EXPECT_EQ(screen->sheetBody()->prefs(), c.expected);
  }
}

// Built before it reaches its window, as the router builds it, the page speaks the window's language.
TEST_F(SongDetailScreenTest, ThePageSpeaksTheWindowsLanguage) {
  open(std::nullopt, SongPrefs::defaults(), "ru");
  show(amazingGrace());
  EXPECT_EQ(find(u"song-detail-settings"_s)->accessibleName(), u"Настройки песни"_s);
  click(u"song-detail-settings"_s);
  EXPECT_EQ(find<KitLabel>(u"song-settings-foot-hint"_s)->text(), u"Оригинальная тональность"_s);
}

TEST_F(SongDetailScreenTest, BackClosesThePanesDetailOrLeavesForTheSongsList) {
  open();
  int closed = 0;
  show(amazingGrace(), [&closed] { ++closed; });
  click(u"top-bar-back"_s);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(topLocation(), u"/home"_s);

  stop();
  open();
  show(amazingGrace());
  click(u"top-bar-back"_s);
  EXPECT_EQ(topLocation(), u"/songs"_s) << "opened without history: back goes to the list";
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

class SongDetailEditTest : public SongDetailScreenTest {
 protected:
  void openWith(SongEditAccess access) {
    store_ = std::make_shared<RecordingPrefsStore>(clock_, std::nullopt, SongPrefs::defaults());
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(songPrefsStoreProvider.overrideWithValue(std::shared_ptr<SongPrefsStore>(store_)));
    o.push_back(songEditAccessProvider.overrideWithValue(access));
    o.push_back(routerOverride({"/home", "/songs", "/songs/edit"}));
    start(std::move(o), QSize(420, 800), QLocale(QLocale::English));
  }
};

TEST_F(SongDetailEditTest, TheEditActionOpensTheEditorAndShowsTheSavedLyricsFromTheStart) {
  openWith(SongEditAccess::allowed);
  Song song = amazingGrace();
  song.audio = {SongAudio{.id = 3, .title = u"Live"_s, .mediaKey = u"k"_s, .position = 2},
                SongAudio{.id = 2, .title = u"Demo"_s, .position = 1}};
  SongDetailScreen* screen = show(song);
  EXPECT_EQ(screen->audioSection()->recordingIds(), (QList<qint64>{2, 3}))
      << "the song's recordings in order";
  screen->setSemitones(3);
  ASSERT_TRUE(shown(u"song-edit-action"_s));
  click(u"song-edit-action"_s);
  EXPECT_EQ(topLocation(), u"/songs/edit?slug=amazing-grace"_s);
  router_->pop(std::any(SongArrangement{
      .id = 9, .scope = u"WORKSPACE"_s, .body = u"{key: A}\n[A]New [E]words"_s, .key = u" A "_s}));
  settle();
  EXPECT_EQ(screen->semitones(), 0);
  EXPECT_EQ(screen->sheetBody()->shownChords(), (QStringList{u"A"_s, u"E"_s}));
  EXPECT_EQ(screen->shownKey(), u"A"_s);
  EXPECT_EQ(shownToast(), u"Lyrics saved"_s);
}

TEST_F(SongDetailEditTest, NoEditActionWithoutTheRightOrForABuiltInSong) {
  for (SongEditAccess access : {SongEditAccess::unknown, SongEditAccess::denied}) {
    openWith(access);
    show(amazingGrace());
    EXPECT_FALSE(shown(u"song-edit-action"_s)) << toString(access).toStdString();
  }
  openWith(SongEditAccess::allowed);
  Song builtIn = amazingGrace();
  builtIn.slug = std::nullopt;
  show(builtIn);
  EXPECT_FALSE(shown(u"song-edit-action"_s));
}

class SongDetailAudioResolver final : public AudioClipResolver {
 public:
  bool fail = true;
  QCoro::Task<QString> resolve(QString, std::optional<QString> key, std::optional<QString>) override {
    if (fail) throw Error(u"download failed"_s);
    co_return u"/cache/"_s + key.value_or(QString());
  }
};

TEST_F(SongDetailEditTest, AFailedRecordingOfThisSongIsToldAndLoadsAgainOnRetry) {
  auto resolver = std::make_shared<SongDetailAudioResolver>();
  auto port = std::make_shared<foundation::FakeAudioPlayer>();
  store_ = std::make_shared<RecordingPrefsStore>(clock_, std::nullopt, SongPrefs::defaults());
  std::vector<foundation::Override> o;
  o.push_back(apiClientProvider.overrideWithValue(server_.client()));
  o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
  o.push_back(songPrefsStoreProvider.overrideWithValue(std::shared_ptr<SongPrefsStore>(store_)));
  o.push_back(songEditAccessProvider.overrideWithValue(SongEditAccess::denied));
  o.push_back(audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(port)));
  o.push_back(audioClipResolverProvider.overrideWith(
      [resolver](foundation::Ref&) -> std::shared_ptr<AudioClipResolver> { return resolver; }));
  o.push_back(songMediaProxyProvider.overrideWithValue(SongMediaProxy(u"https://api.test"_s)));
  o.push_back(routerOverride({"/home", "/songs"}));
  start(std::move(o), QSize(420, 800), QLocale(QLocale::English));
  Song song = amazingGrace();
  song.slug = std::nullopt;  // its own recordings, no cache to watch
  song.audio = {SongAudio{.id = 3, .title = u"Live"_s, .mediaKey = u"k"_s, .contentType = u"audio/mpeg"_s}};
  show(song);
  click(u"songAudioRow-3"_s);
  EXPECT_EQ(shownToast(), u"Could not load the recording"_s);
  auto player = container_->read(songAudioControllerProvider.notifier());
  EXPECT_EQ(player->state().status, SongAudioStatus::error);

  resolver->fail = false;
  foundation::spawn(player->toggle(song.audio.first(), song.title), u"[test]"_s);
  settle();
  EXPECT_EQ(player->state().status, SongAudioStatus::playing);
}

}  // namespace
}  // namespace halvoren
