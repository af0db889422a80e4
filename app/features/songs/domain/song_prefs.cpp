#include "app/features/songs/domain/song_prefs.h"

#include <QtCore/QHashFunctions>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct ColorInfo {
  SongTextColor color;
  const char16_t* id;
  const char16_t* name;
};

constexpr ColorInfo kColors[] = {
    {SongTextColor::defaultColor, u"default", u"defaultColor"},
    {SongTextColor::muted, u"muted", u"muted"},
    {SongTextColor::indigo, u"indigo", u"indigo"},
    {SongTextColor::blue, u"blue", u"blue"},
    {SongTextColor::green, u"green", u"green"},
    {SongTextColor::orange, u"orange", u"orange"},
    {SongTextColor::red, u"red", u"red"},
    {SongTextColor::purple, u"purple", u"purple"},
};

const ColorInfo& infoOf(SongTextColor color) {
  for (const ColorInfo& info : kColors) {
    if (info.color == color) return info;
  }
  return kColors[0];
}

QString boolText(bool value) { return value ? u"true"_s : u"false"_s; }

// Scales print like numbers do elsewhere in the text forms: 1.0, 1.15, 2.5.
QString scaleText(double value) {
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(u'.') && !text.contains(u'e')) text += u".0"_s;
  return text;
}

}  // namespace

const QList<SongTextColor>& allSongTextColors() {
  static const QList<SongTextColor> colors = [] {
    QList<SongTextColor> out;
    for (const ColorInfo& info : kColors) out.append(info.color);
    return out;
  }();
  return colors;
}

QString songTextColorId(SongTextColor color) { return QString::fromUtf16(infoOf(color).id); }

SongTextColor songTextColorFromId(const std::optional<QString>& id) {
  if (!id) return SongTextColor::defaultColor;
  for (const ColorInfo& info : kColors) {
    if (*id == QString::fromUtf16(info.id)) return info.color;
  }
  return SongTextColor::defaultColor;
}

QString songTextColorName(SongTextColor color) { return QString::fromUtf16(infoOf(color).name); }

QString toString(SongTextColor color) { return u"SongTextColor."_s + songTextColorName(color); }

double clampSongFontScale(double scale) {
  if (std::isnan(scale)) return 1.0;
  return std::clamp(scale, SongPrefs::kMinFontScale, SongPrefs::kMaxFontScale);
}

SongPrefs::SongPrefs(bool showChords, bool wrapLines, double lyricFontScale, double chordFontScale,
                     SongTextColor lyricColor, SongTextColor chordColor)
    : showChords_(showChords),
      wrapLines_(wrapLines),
      lyricFontScale_(clampSongFontScale(lyricFontScale)),
      chordFontScale_(clampSongFontScale(chordFontScale)),
      lyricColor_(lyricColor),
      chordColor_(chordColor) {}

const SongPrefs& SongPrefs::defaults() {
  static const SongPrefs value;
  return value;
}

SongPrefs SongPrefs::withShowChords(bool value) const {
  return SongPrefs(value, wrapLines_, lyricFontScale_, chordFontScale_, lyricColor_, chordColor_);
}
SongPrefs SongPrefs::withWrapLines(bool value) const {
  return SongPrefs(showChords_, value, lyricFontScale_, chordFontScale_, lyricColor_, chordColor_);
}
SongPrefs SongPrefs::withLyricFontScale(double value) const {
  return SongPrefs(showChords_, wrapLines_, value, chordFontScale_, lyricColor_, chordColor_);
}
SongPrefs SongPrefs::withChordFontScale(double value) const {
  return SongPrefs(showChords_, wrapLines_, lyricFontScale_, value, lyricColor_, chordColor_);
}
SongPrefs SongPrefs::withLyricColor(SongTextColor value) const {
  return SongPrefs(showChords_, wrapLines_, lyricFontScale_, chordFontScale_, value, chordColor_);
}
SongPrefs SongPrefs::withChordColor(SongTextColor value) const {
  return SongPrefs(showChords_, wrapLines_, lyricFontScale_, chordFontScale_, lyricColor_, value);
}

size_t qHash(const SongPrefs& prefs, size_t seed) {
  return qHashMulti(seed, prefs.showChords(), prefs.wrapLines(), prefs.lyricFontScale(),
                    prefs.chordFontScale(), static_cast<int>(prefs.lyricColor()),
                    static_cast<int>(prefs.chordColor()));
}

QString toString(const SongPrefs& prefs) {
  return u"SongPrefs(showChords: %1, wrapLines: %2, lyricFontScale: %3, chordFontScale: %4, lyricColor: %5, "
         u"chordColor: %6)"_s.arg(boolText(prefs.showChords()), boolText(prefs.wrapLines()),
                                  scaleText(prefs.lyricFontScale()), scaleText(prefs.chordFontScale()),
                                  songTextColorId(prefs.lyricColor()), songTextColorId(prefs.chordColor()));
}

QSet<QString> songPrefsKvKeys() {
  return {kSongPrefsShowChordsKey,     kSongPrefsWrapLinesKey,  kSongPrefsLyricFontScaleKey,
          kSongPrefsChordFontScaleKey, kSongPrefsLyricColorKey, kSongPrefsChordColorKey};
}

std::optional<double> parseSongFontScale(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const double value = text->trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return clampSongFontScale(value);
}

QString formatSongFontScale(double scale) { return QString::number(scale, 'f', 2); }

SongPrefs songPrefsFromKvMap(const QMap<QString, QString>& stored) {
  auto text = [&stored](const QString& key) -> std::optional<QString> {
    const auto it = stored.constFind(key);
    if (it == stored.cend()) return std::nullopt;
    return *it;
  };
  const bool showChords = text(kSongPrefsShowChordsKey) != u"false"_s;
  const bool wrapLines = text(kSongPrefsWrapLinesKey) != u"false"_s;
  return SongPrefs(showChords, wrapLines, parseSongFontScale(text(kSongPrefsLyricFontScaleKey)).value_or(1.0),
                   parseSongFontScale(text(kSongPrefsChordFontScaleKey)).value_or(1.0),
                   songTextColorFromId(text(kSongPrefsLyricColorKey)),
                   songTextColorFromId(text(kSongPrefsChordColorKey)));
}

QMap<QString, std::optional<QString>> songPrefsKvWrites(const SongPrefs& prefs) {
  auto scale = [](double value) -> std::optional<QString> {
    if (value == 1.0) return std::nullopt;
    return formatSongFontScale(value);
  };
  auto color = [](SongTextColor value) -> std::optional<QString> {
    if (value == SongTextColor::defaultColor) return std::nullopt;
    return songTextColorId(value);
  };
  QMap<QString, std::optional<QString>> writes;
  writes.insert(kSongPrefsShowChordsKey, prefs.showChords() ? std::nullopt : std::optional(u"false"_s));
  writes.insert(kSongPrefsWrapLinesKey, prefs.wrapLines() ? std::nullopt : std::optional(u"false"_s));
  writes.insert(kSongPrefsLyricFontScaleKey, scale(prefs.lyricFontScale()));
  writes.insert(kSongPrefsChordFontScaleKey, scale(prefs.chordFontScale()));
  writes.insert(kSongPrefsLyricColorKey, color(prefs.lyricColor()));
  writes.insert(kSongPrefsChordColorKey, color(prefs.chordColor()));
  return writes;
}

}  // namespace halvoren
