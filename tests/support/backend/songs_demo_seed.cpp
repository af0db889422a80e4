#include "foundation/async/clock.h"
#include "tests/support/backend/songs_store.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;

namespace {

struct Progression {
  const char* key;
  const char* chords[4];
};

constexpr Progression kProgressions[] = {
    {"G", {"G", "C", "D", "Em"}},    {"D", {"D", "G", "A", "Bm"}},   {"C", {"C", "F", "G", "Am"}},
    {"A", {"A", "D", "E", "F#m"}},   {"E", {"E", "A", "B", "C#m"}},  {"F", {"F", "Bb", "C", "Dm"}},
    {"Am", {"Am", "Dm", "E", "C"}},  {"Em", {"Em", "C", "D", "B7"}}, {"Bb", {"Bb", "Eb", "F", "Gm"}},
    {"Dm", {"Dm", "Gm", "A7", "F"}},
};

const char* const kEnglishTitles[] = {
    "Morning Light",    "River of Mercy",         "Lamp unto My Feet", "Evening Psalm",
    "Sing to the Lord", "Fields of Harvest",      "Come Thou Near",    "Living Water",
    "The Narrow Way",   "Hosanna in the Highest", "Shepherd of Souls", "Bread of Heaven",
    "Rejoice Today",    "Light of Bethlehem",     "Faithful Morning",  "Mountain of God",
    "Hope Eternal",     "Crown Him Again",        "Sweet Hour",        "Above the Storm",
    "Grace upon Grace", "Lift Your Voices",       "Our Daily Bread",   "Quiet Waters",
    "Alleluia Rise",    "Songs of Zion",          "Cornerstone Hymn",  "Wonderful Name",
};

const char* const kRussianTitles[] = {
    "Вечерний гимн",
    "Утренняя звезда",
    "Река милости",
    "Светильник ноге моей",
    "Пойте Господу",
    "Поля жатвы",
    "Приблизься ко мне",
    "Живая вода",
    "Узкий путь",
    "Осанна в вышних",
    "Пастырь душ",
    "Хлеб небесный",
    "Радуйтесь ныне",
    "Свет Вифлеема",
    "Верное утро",
    "Гора Господня",
    "Вечная надежда",
    "Венчайте Его",
    "Сладкий час",
    "Над бурей",
    "Благодать за благодатью",
    "Возвысьте голос",
    "Хлеб наш насущный",
    "Тихие воды",
    "Аллилуйя",
    "Песни Сиона",
    "Краеугольный камень",
    "Дивное имя",
    "Тропа света",
    "Новая песнь",
    "Пред Тобою",
    "Слава в вышних",
};

const char* const kEnglishLines[] = {
    "You are my refuge and my song",      "Your mercy meets me every day",
    "I will lift my eyes unto the hills", "Your word is light along my road",
    "Holy is the Lord of all the earth",  "We gather in Your name tonight",
    "Your love is deeper than the sea",   "Lead me beside the quiet stream",
    "All creation sings Your praise",     "Morning breaks and hope is new",
    "Grace that found me where I stood",  "We will wait upon the Lord",
};

const char* const kRussianLines[] = {
    "Ты прибежище моё и песнь моя",   "Милость Твоя со мной всякий день", "Возведу глаза мои к горам",
    "Слово Твоё — свет на пути моём", "Свят Господь всей земли",          "Мы собрались во имя Твоё",
    "Любовь Твоя глубже моря",        "Веди меня к водам тихим",          "Всё творение поёт Тебе хвалу",
    "Утро настаёт, и надежда жива",   "Благодать нашла меня в пути",      "Будем уповать на Господа",
};

const char* const kThemes[] = {"Praise", "Advent", "Easter", "Christmas", "Communion", "Worship"};

QString slugOf(const QString& title, int index) {
  static const QString latin[] = {u"a"_s,  u"b"_s,    u"v"_s, u"g"_s, u"d"_s, u"e"_s,  u"zh"_s, u"z"_s,
                                  u"i"_s,  u"y"_s,    u"k"_s, u"l"_s, u"m"_s, u"n"_s,  u"o"_s,  u"p"_s,
                                  u"r"_s,  u"s"_s,    u"t"_s, u"u"_s, u"f"_s, u"kh"_s, u"ts"_s, u"ch"_s,
                                  u"sh"_s, u"shch"_s, u""_s,  u"y"_s, u""_s,  u"e"_s,  u"yu"_s, u"ya"_s};
  QString slug;
  for (QChar c : title.toLower()) {
    if (c == u'ё') {
      slug += u"e"_s;
    } else if (c >= u'а' && c <= u'я') {
      slug += latin[c.unicode() - u'а'];
    } else if (c.isLetterOrNumber()) {
      slug += c;
    } else if (!slug.endsWith(u'-') && !slug.isEmpty()) {
      slug += u'-';
    }
  }
  while (slug.endsWith(u'-')) slug.chop(1);
  return slug.isEmpty() ? u"song-%1"_s.arg(index) : slug;
}

// A verse of two lines and a chorus of two, with the progression's chords; no chords when `plain`.
QString generatedBody(const QString& title, const Progression& p, bool english, int seed, bool plain,
                      bool withKey) {
  const auto& lines = english ? kEnglishLines : kRussianLines;
  const int n = static_cast<int>(std::size(kEnglishLines));
  auto line = [&](int k) { return QString::fromUtf8(lines[(seed + k) % n]); };
  auto chordLine = [&](const QString& text, int shift) {
    if (plain) return text;
    const QStringList words = text.split(u' ');
    QString out;
    for (int w = 0; w < words.size(); ++w) {
      if (w % 3 == 0) out += u"["_s + QString::fromLatin1(p.chords[(w / 3 + shift) % 4]) + u"]"_s;
      out += words[w];
      if (w + 1 < words.size()) out += u' ';
    }
    return out;
  };
  QString body = u"{title: "_s + title + u"}\n"_s;
  if (withKey) body += u"{key: "_s + QString::fromLatin1(p.key) + u"}\n"_s;
  body += u"\n{start_of_verse}\n"_s + chordLine(line(0), 0) + u"\n"_s + chordLine(line(1), 1) +
          u"\n{end_of_verse}\n\n{start_of_chorus}\n"_s + chordLine(line(2), 2) + u"\n"_s +
          chordLine(line(3), 3) + u"\n{end_of_chorus}\n"_s;
  return body;
}

BackendSong songOf(SongsStore& store, const QString& title, const QString& language, const QString& body,
                   std::optional<QString> key, QStringList themes, int index) {
  BackendSong song;
  song.title = title;
  song.slug = slugOf(title, index);
  song.language = language;
  song.defaultKey = std::move(key);
  song.themes = std::move(themes);
  song.active = index % 5 != 4;
  BackendSongArrangement a;
  a.id = store.nextArrangementId();
  a.isCanonical = true;
  a.key = song.defaultKey;
  a.body = body;
  song.arrangements.append(a);
  return song;
}

const QString kVespers =
    uR"({title: Вечерний гимн}
{subtitle: Слова народные}
{key: Am}

{start_of_verse: Куплет 1}
[Am]Тихо день к закату [Dm]клонится,
[G]свет вечерний над [C]землёй.
{end_of_verse}

{start_of_chorus}
[F]Слава Тебе, Господи, за [G]день прожитый,
[E]слава Тебе за по[Am]кой.
{end_of_chorus}
)"_s;

const QString kEveryDirective =
    uR"({title: Morning Light}
{st: Words and music: the Grace Church team}
{key: D}
{capo: 2}
{tempo: 72}
{c: Instrumental intro}
[D] [G] [A] [D]

{sov: Verse 1}
[D]Morning light is [G]breaking,
[Bm]every heart a[A]waking.
{eov}

{soc}
[G]Sing, O sing, the [D]day is new,
[Em]all the earth re[A]joices in [D]You.
{eoc}

{comment: Interlude}
[G] [A] [Bm]

{sob}
[Em]When the night is [A]long,
[D]You remain my [G]song.
{eob}

{start_of_verse: Verse 2}
[D]Evening shadows [G]falling,
[Bm]still Your voice is [A]calling.
{end_of_verse}

{start_of_chorus}
[G]Sing, O sing, the [D]day is new.
{end_of_chorus}

{start_of_bridge}
[C/E]Hold me [D]near.
{end_of_bridge}
)"_s;

// No key directive: the song's own default key stands in.
const QString kQuietWaters =
    uR"({title: Quiet Waters}

{start_of_verse}
[D]Lead me beside the [G]quiet stream,
[A]restore my soul a[D]gain.
{end_of_verse}
)"_s;

}  // namespace

bool loadSongsDemoSeed(SongsStore& store) {
  const foundation::DateTime now = store.state().clock.now();
  for (const auto& [workspaceId, englishCount, russianCount] :
       {std::tuple<qint64, int, int>{1, 28, 32}, std::tuple<qint64, int, int>{2, 6, 6}}) {
    BackendSongCatalog& catalog = store.catalog(workspaceId);
    catalog.catalogMode = u"ALL"_s;
    catalog.catalogLanguage = workspaceId == 1 ? std::optional(u"ru"_s) : std::nullopt;
    int index = 0;
    auto add = [&](BackendSong song) {
      for (BackendSongArrangement& a : song.arrangements) a.updatedAt = now;
      song.updatedAt = now;
      song.changedSeq = ++catalog.seq;
      catalog.songs.append(std::move(song));
    };
    for (int i = 0; i < englishCount + russianCount; ++i, ++index) {
      const bool english = i < englishCount;
      const QString title =
          QString::fromUtf8(english ? kEnglishTitles[i] : kRussianTitles[i - englishCount]) +
          (workspaceId == 1 ? QString() : u" (II)"_s);
      const Progression& p = kProgressions[i % std::size(kProgressions)];
      const QStringList themes{QString::fromLatin1(kThemes[i % 6]),
                               QString::fromLatin1(kThemes[(i * 5 + 2) % 6])};
      const QString language = english ? u"en"_s : u"ru"_s;
      QString body;
      std::optional<QString> key = QString::fromLatin1(p.key);
      if (workspaceId == 1 && title == u"Вечерний гимн"_s) {
        body = kVespers;
        key = u"Am"_s;
      } else if (workspaceId == 1 && title == u"Morning Light"_s) {
        body = kEveryDirective;
        key = u"D"_s;
      } else if (workspaceId == 1 && title == u"Quiet Waters"_s) {
        body = kQuietWaters;
        key = u"D"_s;
      } else {
        body = generatedBody(title, p, english, i, /*plain=*/i % 9 == 8, /*withKey=*/true);
      }
      BackendSong song = songOf(store, title, language, body, key, themes, index);
      if (workspaceId == 2) song.slug += u"-ii"_s;
      if (song.title == u"Вечерний гимн"_s) song.active = true;
      if (english && i % 4 == 1) song.originalTitle = QString::fromUtf8(kRussianTitles[i]);
      if (!english && (i - englishCount) % 3 == 0)
        song.originalTitle = QString::fromUtf8(kEnglishTitles[(i - englishCount) % englishCount]);
      song.authors = english ? u"Grace Church team"_s : u"Хор церкви «Благодать»"_s;
      if (i % 7 == 3) {
        // The church's own arrangement is its default.
        BackendSongArrangement own = song.arrangements.first();
        own.id = store.nextArrangementId();
        own.scope = u"WORKSPACE"_s;
        own.isCanonical = false;
        own.isWorkspaceDefault = true;
        own.basedOnArrangementId = song.arrangements.first().id;
        own.title = u"Our version"_s;
        song.arrangements.append(own);
      }
      if (i % 10 == 0) {
        // A short tone that the media route generates (songs_audio_routes).
        song.audio.append(BackendSongAudio{.id = 5000 + i * 2,
                                           .title = u"Rehearsal"_s,
                                           .mediaKey = u"songs/%1/1.wav"_s.arg(i),
                                           .contentType = u"audio/wav"_s,
                                           .sizeBytes = 128044,
                                           .durationMs = 16000,
                                           .position = 1});
        song.audio.append(
            BackendSongAudio{.id = 5001 + i * 2, .title = u"Demo"_s, .sizeBytes = 0, .position = 2});
      }
      add(std::move(song));
    }
  }
  return true;
}

}  // namespace halvoren::testing
