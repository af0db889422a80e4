// The song settings sheet: every change calls back at once and only when something changes, the bounds hold
// the values, Reset goes back to the defaults, the key label and the foot hint follow the offset in both
// languages, and a colour strip whose swatches all fit takes no drag.
#include "app/features/songs/presentation/detail/song_settings_sheet.h"

#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/presentation/detail/song_palette_strip_scroll_physics.h"
#include "app/features/songs/presentation/detail/song_settings_controls.h"

#include "foundation/async/spawn.h"

#include <QtGui/QAccessible>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <tuple>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SongSettingsSheetTest : public testing::ScreenFixture {
 protected:
  SongSettingsSheet* open(int semitones = 0, SongPrefs prefs = SongPrefs::defaults(),
                          const char* language = "en", QSize size = QSize(420, 900)) {
    start({}, size, QLocale(QString::fromLatin1(language)));
    auto* sheet = place(
        new SongSettingsSheet({.initialSemitones = semitones,
                               .initialPrefs = prefs,
                               .keyLabel = [](int n) { return shiftKey(u"G"_s, n).value_or(u"?"_s); },
                               .onSemitonesChanged = [this](int n) { semitoneCalls_.push_back(n); },
                               .onPrefsChanged = [this](const SongPrefs& p) { prefsCalls_.append(p); }}));
    return sheet;
  }
  QString textOf(const QString& key) { return find<KitLabel>(key)->text(); }
  bool resetEnabled() { return find<SecondaryButton>(u"song-settings-reset"_s)->isEnabled(); }

  std::vector<int> semitoneCalls_;
  QList<SongPrefs> prefsCalls_;
};

TEST_F(SongSettingsSheetTest, ResetIsOffAtTheDefaultsAndCallsBackOnlyWithWhatChanges) {
  struct Case {
    const char* name;
    int semitones;
    SongPrefs prefs;
    QList<SongPrefs> prefsCalls;
    std::vector<int> semitoneCalls;
  };
  const SongPrefs bigger = SongPrefs::defaults().withLyricFontScale(1.3);
  const std::vector<Case> cases = {
      {"prefs and offset changed", 3, bigger, {SongPrefs::defaults()}, {0}},
      {"only the offset", -4, SongPrefs::defaults(), {}, {0}},
      {"only the prefs", 0, bigger, {SongPrefs::defaults()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    semitoneCalls_.clear();
    prefsCalls_.clear();
    open(c.semitones, c.prefs);
    EXPECT_TRUE(resetEnabled());
    click(u"song-settings-reset"_s);
    EXPECT_EQ(prefsCalls_, c.prefsCalls);
    EXPECT_EQ(semitoneCalls_, c.semitoneCalls);
    EXPECT_FALSE(resetEnabled()) << "back at the defaults";
  }

  semitoneCalls_.clear();
  prefsCalls_.clear();
  open();
  EXPECT_FALSE(resetEnabled());
  click(u"song-settings-chord-larger"_s);
  EXPECT_TRUE(resetEnabled()) << "any change enables it";
  click(u"song-settings-chord-smaller"_s);
  EXPECT_FALSE(resetEnabled());
}

TEST_F(SongSettingsSheetTest, TheBoundsKeepTheValuesAndCallNothingBack) {
  struct Case {
    const char* button;
    int semitones;
    SongPrefs prefs;
  };
  const SongPrefs largest = SongPrefs::defaults().withLyricFontScale(2.5).withChordFontScale(2.5);
  const SongPrefs smallest = SongPrefs::defaults().withLyricFontScale(0.85).withChordFontScale(0.85);
  const std::vector<Case> cases = {{"song-settings-lyric-larger", 0, largest},
                                   {"song-settings-chord-larger", 0, largest},
                                   {"song-settings-lyric-smaller", 0, smallest},
                                   {"song-settings-chord-smaller", 0, smallest},
                                   {"song-settings-key-raise", 11, SongPrefs::defaults()},
                                   {"song-settings-key-lower", -11, SongPrefs::defaults()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    semitoneCalls_.clear();
    prefsCalls_.clear();
    SongSettingsSheet* sheet = open(c.semitones, c.prefs);
    EXPECT_TRUE(find(QString::fromLatin1(c.button))->isEnabled())
        << "the steppers stay enabled at the bounds";
    click(QString::fromLatin1(c.button));
    EXPECT_TRUE(semitoneCalls_.empty());
    EXPECT_TRUE(prefsCalls_.isEmpty());
    EXPECT_EQ(sheet->prefs(), c.prefs);
    EXPECT_EQ(sheet->semitones(), c.semitones);
  }
}

TEST_F(SongSettingsSheetTest, ScaleStepsStayOnTheTwoDecimalGrid) {
  SongSettingsSheet* sheet = open();
  QStringList shown;
  QList<double> called;
  for (int i = 0; i < 12; ++i) {
    click(u"song-settings-lyric-larger"_s);
    shown << textOf(u"song-settings-lyric-scale"_s);
  }
  for (const SongPrefs& p : prefsCalls_) called << p.lyricFontScale();
  EXPECT_EQ(shown, (QStringList{u"115%"_s, u"130%"_s, u"145%"_s, u"160%"_s, u"175%"_s, u"190%"_s, u"205%"_s,
                                u"220%"_s, u"235%"_s, u"250%"_s, u"250%"_s, u"250%"_s}));
  EXPECT_EQ(called, (QList<double>{1.15, 1.3, 1.45, 1.6, 1.75, 1.9, 2.05, 2.2, 2.35, 2.5}))
      << "each value exactly as written with two decimals, and nothing past the top";
  sheet->setLyricScale(1.0);
  click(u"song-settings-lyric-smaller"_s);
  EXPECT_EQ(sheet->prefs().lyricFontScale(), 0.85);
  EXPECT_EQ(textOf(u"song-settings-lyric-scale"_s), u"85%"_s);
  EXPECT_EQ(SongSettingsSheet::steppedScale(1.1499999), 1.15);
  EXPECT_EQ(SongSettingsSheet::steppedScale(3), 2.5);
  EXPECT_EQ(SongSettingsSheet::steppedScale(0.1), 0.85);
}

TEST_F(SongSettingsSheetTest, TheKeyLabelAndTheFootHintFollowTheOffsetInBothLanguages) {
  struct Case {
    const char* language;
    int semitones;
    const char* hint;
  };
  const std::vector<Case> cases = {
      {"en", 0, "Original key"},
      {"ru", 0, "Оригинальная тональность"},
      {"en", -1, "Shifted by -1 semitone"},
      {"ru", -1, "Сдвиг на -1 полутон"},
      {"en", 1, "Shifted by +1 semitone"},
      {"en", 2, "Shifted by +2 semitones"},
      {"ru", 2, "Сдвиг на +2 полутона"},
      {"en", -5, "Shifted by -5 semitones"},
      {"ru", -5, "Сдвиг на -5 полутонов"},
      {"ru", 11, "Сдвиг на +11 полутонов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.semitones));
    open(c.semitones, SongPrefs::defaults(), c.language);
    EXPECT_EQ(textOf(u"song-settings-foot-hint"_s), QString::fromUtf8(c.hint));
    EXPECT_EQ(textOf(u"song-settings-key-value"_s), shiftKey(u"G"_s, c.semitones).value());
  }

  // Lowering from 0 gives −1, written with its sign, and the label follows every step.
  open();
  click(u"song-settings-key-lower"_s);
  EXPECT_EQ(semitoneCalls_, std::vector<int>{-1});
  EXPECT_EQ(textOf(u"song-settings-key-value"_s), u"F#"_s);
  EXPECT_EQ(textOf(u"song-settings-foot-hint"_s), u"Shifted by -1 semitone"_s);
  click(u"song-settings-key-raise"_s);
  click(u"song-settings-key-raise"_s);
  EXPECT_EQ(semitoneCalls_, (std::vector<int>{-1, 0, 1}));
  EXPECT_EQ(textOf(u"song-settings-key-value"_s), u"Ab"_s);
}

TEST_F(SongSettingsSheetTest, SwatchesAndSwitchesCallBackOnlyForARealChange) {
  SongSettingsSheet* sheet = open();
  click(u"song-swatch-lyric-default"_s);
  EXPECT_TRUE(prefsCalls_.isEmpty()) << "the colour already chosen";
  click(u"song-swatch-chord-indigo"_s);
  ASSERT_EQ(prefsCalls_.size(), 1);
  EXPECT_EQ(prefsCalls_.last().chordColor(), SongTextColor::indigo);
  EXPECT_EQ(prefsCalls_.last().lyricColor(), SongTextColor::defaultColor);
  auto* strip = find<SongPaletteStrip>(SongPaletteStrip::stripKey(u"chord"_s));
  EXPECT_TRUE(strip->swatch(SongTextColor::indigo)->isSelected());
  EXPECT_FALSE(strip->swatch(SongTextColor::defaultColor)->isSelected());
  // A reader hears each swatch by its colour, as one choice of the strip, and which one is chosen.
  for (const auto& [color, name, chosen] : {std::tuple{SongTextColor::indigo, u"Indigo"_s, true},
                                            std::tuple{SongTextColor::defaultColor, u"Default"_s, false}}) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(strip->swatch(color));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), name);
    EXPECT_EQ(node->role(), QAccessible::RadioButton) << name.toStdString();
    EXPECT_TRUE(node->state().checkable) << name.toStdString();
    EXPECT_EQ(bool(node->state().checked), chosen) << name.toStdString();
  }

  prefsCalls_.clear();
  const SongPrefs before = sheet->prefs();
  click(u"song-settings-show-chords"_s);
  click(u"song-settings-show-chords"_s);
  ASSERT_EQ(prefsCalls_.size(), 2);
  EXPECT_FALSE(prefsCalls_[0].showChords());
  EXPECT_EQ(prefsCalls_[1], before) << "off and on again gives the first prefs back";
  click(u"song-settings-wrap-lines"_s);
  EXPECT_FALSE(find<HalvorenSwitch>(u"song-settings-wrap-lines"_s)->isOn());
  EXPECT_FALSE(prefsCalls_.last().wrapLines());
}

TEST(SongPaletteStripScrollPhysicsTest, AcceptsADragOnlyWhenThereIsSomethingToScroll) {
  struct Case {
    std::optional<double> min;
    std::optional<double> max;
    double pixels;
    bool accepts;
  };
  const Case cases[] = {{std::nullopt, std::nullopt, 0, false},
                        {0, std::nullopt, 0, false},
                        {std::nullopt, 40, 10, false},
                        {0, 0, 0, false},
                        {0, 40, 0, true},
                        {0, 0, 5, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(SongPaletteStripScrollPhysics::shouldAcceptUserOffset({c.min, c.max, c.pixels}), c.accepts)
        << c.min.value_or(-1) << ".." << c.max.value_or(-1) << " at " << c.pixels;
  }
}

TEST_F(SongSettingsSheetTest, AStripThatFitsTakesNoDragAndANarrowOneScrolls) {
  struct Case {
    int width;
    bool scrolls;
  };
  for (const Case& c : {Case{480, false}, Case{260, true}}) {
    SCOPED_TRACE(c.width);
    open(0, SongPrefs::defaults(), "en", QSize(c.width, 900));
    auto* strip = find<SongPaletteStrip>(SongPaletteStrip::stripKey(u"lyric"_s));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->acceptsUserOffset(), c.scrolls);
    QWheelEvent wheel(QPointF(10, 10), strip->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &wheel);
    EXPECT_EQ(strip->horizontalScrollBar()->value() > 0, c.scrolls);
  }
}

TEST_F(SongSettingsSheetTest, OpensInASheetTitledSettings) {
  start({}, QSize(420, 900));
  auto* anchor = place(new QWidget);
  SongSettingsSheetInputs inputs;
  inputs.initialSemitones = 2;
  inputs.keyLabel = [](int n) { return QString::number(n); };
  inputs.onSemitonesChanged = [this](int n) { semitoneCalls_.push_back(n); };
  foundation::spawn(showSongSettingsSheet(anchor, std::move(inputs)), u"[test]"_s);
  settle();
  ASSERT_TRUE(modalOpen());
  EXPECT_EQ(find<KitLabel>(u"song-settings-key-value"_s)->text(), u"2"_s);
  click(u"song-settings-key-raise"_s);
  EXPECT_EQ(semitoneCalls_, std::vector<int>{3});
  dismissModal();
  EXPECT_FALSE(modalOpen());
}

}  // namespace
}  // namespace halvoren
