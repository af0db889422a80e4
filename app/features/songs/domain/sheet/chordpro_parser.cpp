#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

namespace halvoren {
namespace {

// Splits at every CR LF pair, lone CR and lone LF; a trailing break yields a last, empty line.
QList<QStringView> splitLines(const QString& body) {
  QList<QStringView> lines;
  if (body.isEmpty()) return lines;
  const QStringView all(body);
  qsizetype start = 0;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QChar c = all.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(all.mid(start, i - start));
    if (c == u'\r' && i + 1 < all.size() && all.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  lines.append(all.mid(start));
  return lines;
}

SectionKind commentKind(const QString& value) {
  static const QStringList intro = {QStringLiteral("вступление"), QStringLiteral("intro"),
                                    QStringLiteral("вступ")};
  static const QStringList interlude = {QStringLiteral("проигрыш"), QStringLiteral("interlude"),
                                        QStringLiteral("instrumental"), QStringLiteral("инструментал")};
  const QString lower = value.toLower();
  for (const QString& w : intro) {
    if (lower.contains(w)) return SectionKind::intro;
  }
  for (const QString& w : interlude) {
    if (lower.contains(w)) return SectionKind::interlude;
  }
  return SectionKind::comment;
}

SongLine splitSegments(const QString& r, qsizetype& visited) {
  SongLine line;
  QString buffer;
  std::optional<Chord> pending;
  bool consumed = false;
  bool unclosed = false;
  const auto emitSegment = [&] {
    if (!consumed && buffer.isEmpty()) return;
    line.segments.append(SongSegment{std::move(pending), buffer});
    buffer.clear();
    pending.reset();
    consumed = false;
  };
  qsizetype i = 0;
  while (i < r.size()) {
    const QChar c = r.at(i);
    if (c == u'[' && !unclosed) {
      const qsizetype close = r.indexOf(u']', i + 1);
      visited += (close < 0 ? r.size() : close) - i;
      // No "]" after this "[" means none after any later one: the rest of the line is lyric, and it is not
      // searched again (a line of unmatched "[" would cost one search per bracket).
      unclosed = close < 0;
      if (close >= 0) {
        const QString inner = r.mid(i + 1, close - i - 1);
        if (std::optional<Chord> chord = parseChord(inner)) {
          emitSegment();
          pending = std::move(chord);
        } else {
          buffer += QStringView(r).mid(i, close - i + 1);
        }
        i = close + 1;
        consumed = true;
        continue;
      }
    }
    buffer += c;
    ++i;
    ++visited;
    consumed = true;
  }
  emitSegment();
  return line;
}

class Parser {
 public:
  SongSheet run(const QString& body, ChordProReadCost* cost) {
    visited_ = body.size();  // the split into lines
    for (QStringView raw : splitLines(body)) handleLine(raw.toString());
    closeSection();
    sheet_.sections = std::move(sections_);
    if (cost) cost->visited += visited_;
    return std::move(sheet_);
  }

 private:
  void handleLine(const QString& line) {
    const QString r = trimSongTextEnd(line);
    const QString t = trimSongText(r);
    if (t.startsWith(u'{') && t.endsWith(u'}') && t.size() >= 2) {
      directive(trimSongText(t.mid(1, t.size() - 2)));
    } else if (t.isEmpty()) {
      appendLine(SongLine{});
    } else {
      appendLine(splitSegments(r, visited_));
    }
  }

  void directive(const QString& inner) {
    const qsizetype colon = inner.indexOf(u':');
    const QString name = trimSongText(colon < 0 ? inner : inner.left(colon)).toLower();
    const QString value = colon < 0 ? QString() : trimSongText(inner.mid(colon + 1));
    if (name == u"title" || name == u"t") {
      sheet_.title = value;
    } else if (name == u"subtitle" || name == u"st") {
      sheet_.subtitle = value;
    } else if (name == u"key") {
      sheet_.key = value;
    } else if (name == u"capo") {
      sheet_.capo = value;
    } else if (name == u"tempo") {
      sheet_.tempo = value;
    } else if (name == u"comment" || name == u"c") {
      startSection(commentKind(value), value);
    } else if (name == u"start_of_verse" || name == u"sov") {
      startSection(SectionKind::verse, value);
    } else if (name == u"start_of_chorus" || name == u"soc") {
      startSection(SectionKind::chorus, value);
    } else if (name == u"start_of_bridge" || name == u"sob") {
      startSection(SectionKind::bridge, value);
    } else if (name == u"end_of_verse" || name == u"eov" || name == u"end_of_chorus" || name == u"eoc" ||
               name == u"end_of_bridge" || name == u"eob") {
      closeSection();
    }
  }

  void startSection(SectionKind kind, const QString& value) {
    closeSection();
    open_ = true;
    kind_ = kind;
    label_ = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
  }

  void appendLine(SongLine line) {
    if (!open_) {
      open_ = true;
      kind_ = SectionKind::other;
      label_.reset();
    }
    lines_.append(std::move(line));
  }

  void closeSection() {
    if (!open_) return;
    while (!lines_.isEmpty() && lines_.last().isBlank()) lines_.removeLast();
    if (!lines_.isEmpty() || label_) sections_.append(SongSection{kind_, label_, lines_});
    open_ = false;
    kind_ = SectionKind::other;
    label_.reset();
    lines_.clear();
  }

  SongSheet sheet_;
  QList<SongSection> sections_;
  qsizetype visited_ = 0;
  bool open_ = false;
  SectionKind kind_ = SectionKind::other;
  std::optional<QString> label_;
  QList<SongLine> lines_;
};

QString startDirective(const SongSection& section) {
  const QString label = section.label ? QStringLiteral(": ") + *section.label : QString();
  switch (section.kind) {
    case SectionKind::verse:
      return QStringLiteral("{start_of_verse") + label + u'}';
    case SectionKind::chorus:
      return QStringLiteral("{start_of_chorus") + label + u'}';
    case SectionKind::bridge:
      return QStringLiteral("{start_of_bridge") + label + u'}';
    case SectionKind::comment:
    case SectionKind::intro:
    case SectionKind::interlude:
      return QStringLiteral("{comment") + label + u'}';
    case SectionKind::other:
      break;
  }
  return {};
}

QString endDirective(SectionKind kind) {
  switch (kind) {
    case SectionKind::verse:
      return QStringLiteral("{end_of_verse}");
    case SectionKind::bridge:
      return QStringLiteral("{end_of_bridge}");
    case SectionKind::other:
      return {};
    default:
      return QStringLiteral("{end_of_chorus}");
  }
}

QString lineText(const SongLine& line) {
  QString out;
  for (const SongSegment& s : line.segments) {
    if (s.chord) out += u'[' + s.chord->render() + u']';
    out += s.text;
  }
  return out;
}

}  // namespace

SongSheet parseChordPro(const QString& body, ChordProReadCost* cost) {
  if (body.size() <= kSongBodyMaxLength) return Parser().run(body, cost);
  // A body from the server is read only as far as the editor would keep it, never half a character.
  qsizetype end = kSongBodyMaxLength;
  if (body.at(end - 1).isHighSurrogate()) --end;
  return Parser().run(body.left(end), cost);
}

bool sheetHasChords(const SongSheet& sheet) {
  for (const SongSection& section : sheet.sections) {
    for (const SongLine& line : section.lines) {
      if (line.hasChords()) return true;
    }
  }
  return false;
}

bool hasChordsIn(const QString& body) { return sheetHasChords(parseChordPro(body)); }

QString songSheetToChordPro(const SongSheet& sheet) {
  QStringList out;
  const auto header = [&](const char* name, const std::optional<QString>& value) {
    if (value) out << u'{' + QLatin1String(name) + QStringLiteral(": ") + *value + u'}';
  };
  header("title", sheet.title);
  header("subtitle", sheet.subtitle);
  header("key", sheet.key);
  header("capo", sheet.capo);
  header("tempo", sheet.tempo);
  for (qsizetype i = 0; i < sheet.sections.size(); ++i) {
    const SongSection& section = sheet.sections.at(i);
    // Lines of an implicit section would join an open section before them: every explicit one is closed.
    if (section.kind == SectionKind::other && section.label) {
      out << QStringLiteral("{comment: ") + *section.label + u'}';
    } else if (section.kind != SectionKind::other) {
      out << startDirective(section);
    }
    for (const SongLine& line : section.lines) out << lineText(line);
    if (section.kind != SectionKind::other || section.label)
      out << endDirective(section.kind == SectionKind::other ? SectionKind::comment : section.kind);
  }
  return out.join(u'\n');
}

}  // namespace halvoren
