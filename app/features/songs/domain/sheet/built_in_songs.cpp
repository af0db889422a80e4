#include "app/features/songs/domain/sheet/built_in_songs.h"

#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSongAssets() { Q_INIT_RESOURCE(halvoren_songs_assets); }

namespace halvoren {
namespace {

const QString kAssetRoot = QStringLiteral("assets/songs/");
const QString kExtension = QStringLiteral(".chordpro");

QString seedBody(const char* title, const char* subtitle, const char* extra, const char* body) {
  return QStringLiteral("{title: %1}\n{subtitle: %2}\n")
             .arg(QString::fromUtf8(title), QString::fromUtf8(subtitle)) +
         QString::fromUtf8(extra) + QString::fromUtf8(body);
}

BuiltInSong seed(qint64 id, const char* title, const char* author, const char* key, QString body) {
  return BuiltInSong{.id = id,
                     .title = QString::fromUtf8(title),
                     .author = QString::fromUtf8(author),
                     .key = QString::fromLatin1(key),
                     .language = QStringLiteral("ru"),
                     .body = std::move(body),
                     .hasChords = true};
}

}  // namespace

QStringList builtInSongAssetPaths() {
  initSongAssets();
  QStringList paths;
  QDirIterator it(QStringLiteral(":/assets/songs"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next().mid(2);
  return paths;
}

QString loadBuiltInSongText(const QString& assetPath) {
  initSongAssets();
  QFile file(QStringLiteral(":/") + assetPath);
  if (!file.open(QIODevice::ReadOnly)) {
    throw BuiltInSongLoadError(QStringLiteral("Unable to load asset: ") + assetPath);
  }
  return QString::fromUtf8(file.readAll());
}

QList<BuiltInSong> builtInSongsFrom(const QStringList& assetPaths,
                                    const std::function<QString(const QString&)>& load) {
  QStringList paths;
  for (const QString& path : assetPaths) {
    if (path.startsWith(kAssetRoot) && path.endsWith(kExtension)) paths << path;
  }
  if (paths.isEmpty()) return seedSongs();
  std::sort(paths.begin(), paths.end());
  QList<BuiltInSong> songs;
  songs.reserve(paths.size());
  for (qsizetype n = 0; n < paths.size(); ++n) {
    const QString& path = paths.at(n);
    QString body = load(path);
    const SongSheet sheet = parseChordPro(body);
    songs.append(BuiltInSong{.id = n + 1,
                             .title = sheet.title ? *sheet.title : titleFromAssetPath(path),
                             .author = sheet.subtitle.value_or(QString()),
                             .key = sheet.key.value_or(QString()),
                             .language = languageFromAssetPath(path),
                             .body = std::move(body),
                             .hasChords = sheetHasChords(sheet)});
  }
  std::stable_sort(songs.begin(), songs.end(), [](const BuiltInSong& a, const BuiltInSong& b) {
    return a.title.toLower() < b.title.toLower();
  });
  return songs;
}

QList<BuiltInSong> loadBuiltInSongs() {
  return builtInSongsFrom(builtInSongAssetPaths(), &loadBuiltInSongText);
}

QString languageFromAssetPath(const QString& path) {
  const QStringList parts = path.split(u'/');
  if (parts.size() < 4) return QStringLiteral("ru");
  if (parts.at(0) == u"assets" && parts.at(1) == u"songs" && parts.at(2).size() == 2)
    return parts.at(2).toLower();
  return QStringLiteral("ru");
}

QString titleFromAssetPath(const QString& path) {
  static const QRegularExpression trailingParentheses(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
  QString name = path.section(u'/', -1);
  if (name.endsWith(kExtension)) name.chop(kExtension.size());
  name.remove(trailingParentheses);
  return name.trimmed();
}

QHash<qint64, SongLyricsSearchIndex> builtInSongLyricsIndex(const QList<BuiltInSong>& songs) {
  QHash<qint64, SongLyricsSearchIndex> index;
  for (const BuiltInSong& song : songs)
    index.insert(song.id, songLyricsSearchIndexOf(parseChordPro(song.body)));
  return index;
}

QList<BuiltInSong> seedSongs() {
  return {
      seed(1, "Великий Бог", "Песнь хвалы", "G",
           seedBody("Великий Бог", "Песнь хвалы", "{key: G}\n{tempo: 72}\n",
                    "{start_of_verse}\n"
                    "[G]Великий Бог, когда на [C]мир взираю,\n"
                    "[G]Что создан Ты [D]премудрою [G]рукой,\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "Тогда [G]поёт душа моя [C]Тебе:\n"
                    "[G]Велик Ты, [D]Бог, велик [G]Ты!\n"
                    "{end_of_chorus}\n")),
      seed(2, "Благодать", "Песнь о милости", "G",
           seedBody("Благодать", "Песнь о милости", "{key: G}\n",
                    "{start_of_verse}\n"
                    "[G]О, благодать, Твой [C]звук так [G]сладок,\n"
                    "[G]Меня Ты отыскал [D]во тьме.\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "[C]Был я [G]слеп, но [Em]вижу [D]свет,\n"
                    "[G]Был я [D]мёртв — [G]живу.\n"
                    "{end_of_chorus}\n")),
      seed(3, "Свят, свят, свят", "Песнь поклонения", "D",
           seedBody("Свят, свят, свят", "Песнь поклонения", "{key: D}\n",
                    "{start_of_verse}\n"
                    "[D]Свят, свят, [Bm]свят Гос[G]подь все[D]держитель,\n"
                    "[D]Утром мы [A]песнь возносим [D]Тебе.\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "[G]Свят, свят, [D]свят, милосердный и [A]сильный,\n"
                    "[D]Бог в трёх [G]Лицах, [A]славен [D]Ты.\n"
                    "{end_of_chorus}\n")),
      seed(4, "Господь — Пастырь мой", "Псалом", "Em",
           seedBody("Господь — Пастырь мой", "Псалом", "{key: Em}\n",
                    "{start_of_verse}\n"
                    "[Em]Господь — Пастырь [C]мой,\n"
                    "Я ни в [D]чём не буду [Em]нуждаться.\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "[G]Он водит ме[D]ня к водам [Em]тихим,\n"
                    "[C]Душу мою [D]подкреп[Em]ляет.\n"
                    "{end_of_chorus}\n")),
      seed(5, "Хвалю Тебя", "Утренняя песнь", "C",
           seedBody("Хвалю Тебя", "Утренняя песнь", "{key: C}\n{tempo: 80}\n",
                    "{start_of_verse}\n"
                    "[C]Хвалю Тебя, [F]Господь, с ут[C]ра,\n"
                    "За [Am]свет и [Dm]новый [G]день.\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "[F]Хвалу пою, [C]хвалу пою,\n"
                    "[Dm]Тебе, мой [G]Бог, [C]пою.\n"
                    "{end_of_chorus}\n")),
      seed(6, "Ты достоин", "Песнь славы", "A",
           seedBody("Ты достоин", "Песнь славы", "{key: A}\n{capo: 2}\n",
                    "{start_of_verse}\n"
                    "[A]Ты достоин [D]славы и [A]чести,\n"
                    "[F#m]Ты достоин [E]силы, Гос[A]подь.\n"
                    "{end_of_verse}\n"
                    "{start_of_chorus}\n"
                    "[D]Свят, свят [A]Ты,\n"
                    "[E]Агнец, закла[A]нный за нас.\n"
                    "{end_of_chorus}\n")),
  };
}

}  // namespace halvoren
