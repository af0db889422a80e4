// The chord sheet page: its text styles from the view preferences, the page layout with fake metrics (labels,
// blank gaps, plain and chord lines, wrapping on and off), and the shown sheet view: transposing changes the
// painted chords, chords can be hidden, the header chips and the snippet line.
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/song_snippet.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/presentation/sheet_view/song_meta_header.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_layout.h"
#include "app/features/songs/presentation/sheet_view/song_snippet_text.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Kind = SongSheetItem::Kind;

TEST(SongTextStylesTest, SizesFollowTheScalesAndColoursTheBrightness) {
  const SongPrefs big = SongPrefs::defaults().withLyricFontScale(2.5).withChordFontScale(0.85);
  EXPECT_DOUBLE_EQ(songLyricTextStyle(big, false).size, 47.5);
  EXPECT_DOUBLE_EQ(songSectionLabelTextStyle(big, false).size, 32.5);
  EXPECT_DOUBLE_EQ(songChordTextStyle(big, false).size, 12.75);
  EXPECT_DOUBLE_EQ(songLyricTextStyle(SongPrefs::defaults(), false).size, 19);
  EXPECT_DOUBLE_EQ(songChordTextStyle(SongPrefs::defaults(), false).size, 15);
  EXPECT_EQ(songChordTextStyle(SongPrefs::defaults(), false).weight, QFont::Bold);

  // Chords stand at least 0.2 × their size apart, and 0.5 × where there is room.
  EXPECT_DOUBLE_EQ(minChordSeparationGap(songChordTextStyle(SongPrefs::defaults(), false), 1.0), 3.0);
  EXPECT_DOUBLE_EQ(chordSeparationGap(songChordTextStyle(SongPrefs::defaults(), false), 1.2), 9.0);

  const SongPrefs indigo =
      SongPrefs::defaults().withChordColor(SongTextColor::indigo).withLyricColor(SongTextColor::muted);
  EXPECT_EQ(songChordTextStyle(indigo, false).color, QColor::fromRgba(0xFF564ADE));
  EXPECT_EQ(songChordTextStyle(indigo, true).color, QColor::fromRgba(0xFFA7AAFF));
  EXPECT_EQ(songLyricTextStyle(indigo, false).color, QColor::fromRgba(0xCC3C3C43));
  EXPECT_EQ(songLyricTextStyle(SongPrefs::defaults(), true).color, QColor::fromRgba(0xFFFFFFFF));
  EXPECT_EQ(songSectionLabelTextStyle(SongPrefs::defaults(), true).color, QColor::fromRgba(0xFFA7AAFF));
}

// A page 420 px wide with every lyric character 10 px, every chord character 8 px; rows 20 (lyric), 16 (chord)
// and 14 (label) px high.
SongSheetLayout pageOf(const QString& body, const SongPrefs& prefs = SongPrefs::defaults(),
                       double width = 420) {
  SongSheetLayoutInput in;
  in.sheet = parseChordPro(body);
  in.prefs = prefs;
  in.width = width;
  in.measureLyric = [](const QString& t) { return 10.0 * t.size(); };
  in.measureChord = [](const QString& t) { return 8.0 * t.size(); };
  in.measureLabel = [](const QString& t) { return 9.0 * t.size(); };
  in.lyricRowHeight = 20;
  in.chordRowHeight = 16;
  in.labelRowHeight = 14;
  in.chordGap = 7.5;
  in.minChordGap = 3;
  in.maxPush = 10;
  in.kindLabel = [](SectionKind k) {
    return k == SectionKind::chorus ? u"Chorus"_s : k == SectionKind::verse ? u"Verse"_s : QString();
  };
  return layoutSongSheet(in);
}

QStringList textsOf(const SongSheetLayout& page, Kind kind) {
  QStringList out;
  for (const SongSheetItem& i : page.items)
    if (i.kind == kind) out << i.text;
  return out;
}

TEST(SongSheetLayoutTest, LabelsGapsAndLines) {
  const struct {
    const char* name;
    QString body;
    SongPrefs prefs;
    QStringList labels;
    QStringList chords;
    QStringList lyrics;
    double height;
  } cases[] = {
      {"an unlabelled chorus shows its kind's name in upper case",
       u"{soc}\nla"_s,
       SongPrefs::defaults(),
       {u"CHORUS"_s},
       {},
       {u"la"_s},
       20 + 14 + 6 + 2 + 20 + 2 + 12},
      {"an own label is shown as written, in upper case",
       u"{soc: Chorus 2!}\nla"_s,
       SongPrefs::defaults(),
       {u"CHORUS 2!"_s},
       {},
       {u"la"_s},
       20 + 14 + 6 + 2 + 20 + 2 + 12},
      {"an own label of a kind without a name",
       u"{c: Intro}\n[G]"_s,
       SongPrefs::defaults(),
       {u"INTRO"_s},
       {u"G"_s},
       {u" "_s},
       20 + 14 + 6 + 2 + 16 + 20 + 2 + 12},
      {"a comment without a label has no label row",
       u"{c}\nla"_s,
       SongPrefs::defaults(),
       {},
       {},
       {u"la"_s},
       2 + 20 + 2 + 12},
      {"an unlabelled implicit section has no label and no space",
       u"la"_s,
       SongPrefs::defaults(),
       {},
       {},
       {u"la"_s},
       2 + 20 + 2 + 12},
      {"a blank line is a 12 px gap",
       u"a\n\nb"_s,
       SongPrefs::defaults(),
       {},
       {},
       {u"a"_s, u"b"_s},
       24 + 12 + 24 + 12},
      {"chords hidden: a chord line is its plain lyric",
       u"[G]Sing a [C]song"_s,
       SongPrefs::defaults().withShowChords(false),
       {},
       {},
       {u"Sing a song"_s},
       24 + 12},
      {"chords hidden: a line of chords and blanks is a gap",
       u"[G] [C]"_s,
       SongPrefs::defaults().withShowChords(false),
       {},
       {},
       {},
       12 + 12},
      {"chords shown: a line without chords is plain text",
       u"plain words"_s,
       SongPrefs::defaults(),
       {},
       {},
       {u"plain words"_s},
       24 + 12},
      {"chords shown: chord row over the lyric row",
       u"[G]Sing a [C]song"_s,
       SongPrefs::defaults(),
       {},
       {u"G"_s, u"C"_s},
       {u"Sing "_s, u"a "_s, u"song"_s},
       2 + 36 + 2 + 12},
  };
  for (const auto& c : cases) {
    const SongSheetLayout page = pageOf(c.body, c.prefs);
    EXPECT_EQ(textsOf(page, Kind::label), c.labels) << c.name;
    EXPECT_EQ(textsOf(page, Kind::chord), c.chords) << c.name;
    EXPECT_EQ(textsOf(page, Kind::lyric), c.lyrics) << c.name;
    EXPECT_DOUBLE_EQ(page.height, c.height) << c.name;
  }
  const auto names = [](SectionKind k) { return k == SectionKind::chorus ? u"Chorus"_s : QString(); };
  EXPECT_EQ(effectiveSectionLabel(SongSection{SectionKind::chorus, u" \t"_s, {}}, names), u"Chorus"_s);
  EXPECT_EQ(effectiveSectionLabel(SongSection{SectionKind::intro, u" \t"_s, {}}, names), u""_s);
}

TEST(SongSheetLayoutTest, LongChordLinesWrapOrScrollSideways) {
  QString line;
  for (int i = 0; i < 12; ++i) line += u"[G]word "_s;  // 12 words of 50 px: 600 px on a 388 px line
  const SongSheetLayout wrapped = pageOf(line);
  const SongSheetLayout unwrapped = pageOf(line, SongPrefs::defaults().withWrapLines(false));
  EXPECT_EQ(textsOf(wrapped, Kind::chord).size(), 12);
  EXPECT_DOUBLE_EQ(wrapped.height, 2 + 2 * 36 + 2 + 12);  // two even rows of six words
  EXPECT_DOUBLE_EQ(wrapped.width, 420);
  EXPECT_DOUBLE_EQ(unwrapped.height, 2 + 36 + 2 + 12);
  EXPECT_GT(unwrapped.width, 600);
  for (const SongSheetItem& item : wrapped.items)
    EXPECT_LE(item.pos.x(), 420 - 16) << item.text.toStdString();

  // A plain line wraps like a paragraph.
  const SongSheetLayout plain =
      pageOf(u"aaaa bbbb cccc dddd"_s, SongPrefs::defaults(), 132);  // 100 px of line
  EXPECT_EQ(textsOf(plain, Kind::lyric), (QStringList{u"aaaa bbbb"_s, u"cccc dddd"_s}));
}

class SongSheetViewTest : public testing::ScreenFixture {};

TEST_F(SongSheetViewTest, TransposingChangesThePaintedChords) {
  start({});
  auto* body = new SongSheetBody(window_.get());
  body->setHeader(new SongMetaHeader({.subtitle = u"John Newton"_s, .key = u"G"_s, .capo = u"2"_s}));
  body->setSheet(parseChordPro(u"{key: G}\n{soc}\n[G]Sing a [D/F#]song\n{eoc}"_s));
  body->resize(window_->size());
  body->show();
  foundation::testing::settleUi();
  EXPECT_EQ(body->shownChords(), (QStringList{u"G"_s, u"D/F#"_s}));
  const QImage before = body->grab().toImage();

  body->setSemitones(2);
  foundation::testing::settleUi();
  EXPECT_EQ(body->shownSheet().key, u"A"_s);
  EXPECT_EQ(body->shownChords(), (QStringList{u"A"_s, u"E/G#"_s}));
  EXPECT_NE(body->grab().toImage(), before);

  body->setSemitones(-2);
  foundation::testing::settleUi();
  EXPECT_EQ(body->shownChords(), (QStringList{u"F"_s, u"C/E"_s}));

  body->setSemitones(0);
  foundation::testing::settleUi();
  EXPECT_EQ(body->shownChords(), (QStringList{u"G"_s, u"D/F#"_s}));
  EXPECT_EQ(body->grab().toImage(), before);
}

// Tab reaches the song's words, read as a text of their own: the labels and lyrics a line each, the chords
// painted over them left out; the page around them is no stop (it was one, read as the song's title alone).
TEST_F(SongSheetViewTest, TheWordsAreReadAsATextTheKeyboardReaches) {
  start({});
  auto* body = new SongSheetBody(window_.get());
  body->setSheet(parseChordPro(u"{soc}\n[G]Sing a [D]song\nOf [C]grace\n{eoc}"_s));
  body->resize(window_->size());
  body->show();
  foundation::testing::settleUi();
  QWidget* words = body->findChild<QWidget*>(u"song-sheet-lines"_s);
  ASSERT_NE(words, nullptr);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(words);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::StaticText);
  EXPECT_EQ(read->text(QAccessible::Name), u"Chorus\nSing a song\nOf grace"_s);
  EXPECT_TRUE(words->focusPolicy() & Qt::TabFocus) << "Tab passes the words by";
  EXPECT_FALSE(body->focusPolicy() & Qt::TabFocus) << "the page is a stop of its own before the words";
  EXPECT_EQ(testing::badlyReadControls(body), QStringList());
}

TEST_F(SongSheetViewTest, ThePagePaintsTheThemesBackgroundUnderItsContent) {
  start({});
  setTheme(window_.get(), HalvorenTheme::dark());
  auto* body = new SongSheetBody(window_.get());
  body->setSheet(parseChordPro(u"[G]Sing"_s));
  body->setPadding(QMargins(16, 16, 16, 16));
  body->resize(window_->size());
  body->show();
  foundation::testing::settleUi();
  const QImage page = body->grab().toImage();
  const QColor dark = HalvorenColors::dark().background;
  // Below the one line, where only the page itself paints.
  EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() - 40).rgb(), dark.rgb());
  EXPECT_EQ(page.pixelColor(4, page.height() / 2).rgb(), dark.rgb());
}

TEST_F(SongSheetViewTest, PreferencesHideChordsAndScaleTheText) {
  start({});
  auto* body = new SongSheetBody(window_.get());
  body->setSheet(parseChordPro(u"{sov}\n[G]Sing a [C]song\n{eov}\n{soc}\nla la\n{eoc}"_s));
  body->resize(window_->size());
  body->show();
  foundation::testing::settleUi();
  const double plainHeight = body->sheetLayout().height;
  EXPECT_EQ(textsOf(body->sheetLayout(), Kind::label), (QStringList{u"VERSE"_s, u"CHORUS"_s}));

  body->setPrefs(SongPrefs::defaults().withShowChords(false));
  foundation::testing::settleUi();
  EXPECT_TRUE(body->shownChords().isEmpty());
  EXPECT_EQ(textsOf(body->sheetLayout(), Kind::lyric), (QStringList{u"Sing a song"_s, u"la la"_s}));
  EXPECT_LT(body->sheetLayout().height, plainHeight);

  body->setPrefs(SongPrefs::defaults().withLyricFontScale(2.5));
  foundation::testing::settleUi();
  EXPECT_GT(body->sheetLayout().height, plainHeight * 1.5);
}

TEST_F(SongSheetViewTest, RussianSectionNamesAndHeaderChips) {
  start({}, QSize(420, 900), QLocale(u"ru"_s));
  auto* header = new SongMetaHeader({.subtitle = u"  "_s, .key = u"Em"_s, .capo = u"2"_s, .tempo = u"72"_s});
  auto* body = new SongSheetBody(window_.get());
  body->setHeader(header);
  body->setSheet(parseChordPro(u"{soc}\nАллилуйя\n{eoc}\n{sob}\nаминь\n{eob}"_s));
  body->resize(window_->size());
  body->show();
  foundation::testing::settleUi();
  EXPECT_EQ(textsOf(body->sheetLayout(), Kind::label), (QStringList{u"ПРИПЕВ"_s, u"МОСТ"_s}));
  EXPECT_EQ(header->chipTexts(), (QStringList{u"Em"_s, u"Капо \u20682\u2069"_s, u"\u206872\u2069 BPM"_s}));

  header->setData({.key = u"Em"_s});
  EXPECT_EQ(header->chipTexts(), (QStringList{u"Em"_s}));
}

TEST_F(SongSheetViewTest, TheSnippetLineIsCutWithAnEllipsis) {
  start({});
  const QString marked = u"one two "_s + QChar(kSnippetMarkStart) + u"three"_s + QChar(kSnippetMarkEnd) +
                         u" four five six seven eight nine ten"_s;
  auto* snippet = new SongSnippetText(marked, window_.get());
  snippet->resize(400, 20);
  snippet->show();
  foundation::testing::settleUi();
  EXPECT_EQ(snippet->shownText(), u"one two three four five six seven eight nine ten"_s);
  EXPECT_EQ(snippet->parts().size(), 3);
  snippet->resize(90, 20);
  const QString cut = snippet->shownText();
  EXPECT_TRUE(cut.endsWith(u"…"_s)) << cut.toStdString();
  EXPECT_LT(cut.size(), 20);
}

}  // namespace
}  // namespace halvoren
