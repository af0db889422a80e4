// The songs list's small views: the approximate download size in both languages, the offline-songs sheet's
// text per state and count, what a catalogue row shows under its title and in its badges, and the filter
// sheet's scope row and chip.
#include "app/features/songs/presentation/widgets/songs_catalog_row.h"
#include "app/features/songs/presentation/widgets/songs_download_sheet_body.h"
#include "app/features/songs/presentation/widgets/songs_filter_controls.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/toggle_reading_testing.h"

#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SongsWidgetsTest : public ::testing::Test {
 protected:
  SongsWidgetsTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~SongsWidgetsTest() override { clearApplicationTheme(); }
  QWidget* window(const char* language) {
    auto& w = windows_.emplace_back(std::make_unique<QWidget>());
    w->setLocale(QLocale(QString::fromLatin1(language)));
    return w.get();
  }
  std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_F(SongsWidgetsTest, ApproximateSize) {
  struct Case {
    qint64 bytes;
    const char* en;
    const char* ru;
  };
  const Case cases[] = {
      {1, "≈ 1 KB", "≈ 1 КБ"},           {1024, "≈ 1 KB", "≈ 1 КБ"},
      {1025, "≈ 2 KB", "≈ 2 КБ"},        {1048575, "≈ 1024 KB", "≈ 1024 КБ"},
      {1048576, "≈ 1.0 MB", "≈ 1.0 МБ"}, {5767168, "≈ 5.5 MB", "≈ 5.5 МБ"},
  };
  QWidget* en = window("en");
  QWidget* ru = window("ru");
  for (const Case& c : cases) {
    EXPECT_EQ(formatApproxSize(c.bytes, en), QString::fromUtf8(c.en)) << c.bytes;
    EXPECT_EQ(formatApproxSize(c.bytes, ru), QString::fromUtf8(c.ru)) << c.bytes;
  }
}

TEST_F(SongsWidgetsTest, DownloadSheetTextPerStateAndCount) {
  struct Case {
    const char* language;
    bool downloaded;
    int count;
    qint64 bytes;
    const char* text;
    const char* button;
  };
  const Case cases[] = {
      {"en", true, 1, 2048,
       "1 song is stored on this device (≈ 2 KB). You can remove the download to free up space.",
       "Remove download"},
      {"en", true, 60, 1048576,
       "60 songs are stored on this device (≈ 1.0 MB). You can remove the download to free up space.",
       "Remove download"},
      {"ru", true, 3, 6144,
       "3 песни сохранены на устройстве (≈ 6 КБ). Загрузку можно удалить и освободить место.",
       "Удалить загрузку"},
      {"ru", true, 5, 10240,
       "5 песен сохранено на устройстве (≈ 10 КБ). Загрузку можно удалить и освободить место.",
       "Удалить загрузку"},
      {"en", false, 60, 122880,
       "The songs will be downloaded from the internet and stored on this device, so the songbook works "
       "without "
       "a connection.",
       "Download"},
  };
  for (const Case& c : cases) {
    auto* body = new SongsDownloadSheetBody(c.downloaded, c.count, c.bytes, window(c.language));
    EXPECT_EQ(body->mainText(), QString::fromUtf8(c.text));
    auto* button = foundation::testing::findKey<PrimaryButton>(*body, u"songs-download-sheet-button"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), QString::fromUtf8(c.button));
    auto* size = foundation::testing::findKey<KitLabel>(*body, u"songs-download-sheet-size"_s);
    EXPECT_EQ(size != nullptr, !c.downloaded) << "the size line belongs to the download's explanation";
    if (size) {
      EXPECT_EQ(size->text(), u"Approximate download size: ≈ 120 KB"_s);
    }
  }
}

TEST_F(SongsWidgetsTest, RowSubtitleAndBadges) {
  struct Case {
    const char* originalTitle;
    std::optional<QString> snippet;
    SongsCatalogRow::Subtitle subtitle;
  };
  const Case cases[] = {
      {"Удивительная благодать", std::nullopt, SongsCatalogRow::Subtitle::originalTitle},
      {"Удивительная благодать", u"\x02grace\x03 that saved"_s, SongsCatalogRow::Subtitle::snippet},
      {"Удивительная благодать", u""_s, SongsCatalogRow::Subtitle::originalTitle},
      {"   ", std::nullopt, SongsCatalogRow::Subtitle::none},
      {"", u""_s, SongsCatalogRow::Subtitle::none},
  };
  for (const Case& c : cases) {
    Song song;
    song.originalTitle = QString::fromUtf8(c.originalTitle);
    EXPECT_EQ(SongsCatalogRow::subtitleOf(song, c.snippet), c.subtitle) << c.originalTitle;
  }
  Song builtIn;
  builtIn.author = u" Traditional "_s;
  EXPECT_EQ(SongsCatalogRow::originalTitleLine(builtIn), u"Traditional"_s) << "without one, the author line";
  builtIn.originalTitle = u"Amazing Grace"_s;
  EXPECT_EQ(SongsCatalogRow::originalTitleLine(builtIn), u"Amazing Grace"_s);
  Song keyed;
  keyed.key = u"G"_s;
  EXPECT_EQ(SongsCatalogRow::keyBadgeText(keyed), u"G"_s);
  keyed.key = u"  "_s;
  EXPECT_EQ(SongsCatalogRow::keyBadgeText(keyed), std::nullopt);
}

TEST_F(SongsWidgetsTest, ScopeRowAndChipRunTheirActionOnlyWithOne) {
  QWidget* host = window("en");
  host->resize(300, 200);
  auto* row = new SongsScopeRow(u"All songs"_s, host);
  auto* chip = new SongsThemeChip(u"Advent"_s, host);
  row->setGeometry(0, 0, 300, 48);
  chip->setGeometry(0, 60, chip->sizeHint().width(), chip->sizeHint().height());
  host->show();
  EXPECT_FALSE(row->isEnabled()) << "without an action a control is disabled";
  int rowTaps = 0;
  int chipTaps = 0;
  row->setOnTap([&] { ++rowTaps; });
  chip->setOnTap([&] { ++chipTaps; });
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  EXPECT_EQ(rowTaps, 1);
  EXPECT_EQ(chipTaps, 1);
  EXPECT_EQ(row->accessibleName(), u"All songs"_s);
}

// A reader hears each row and chip of the filter by its label with whether it is chosen, as the kind of
// choice it is: a scope as one of its group, "With chords only" as a check box, a theme as a check box too.
TEST_F(SongsWidgetsTest, ScopeRowsAndChipsSayTheirLabelAndWhetherTheyAreChosen) {
  QWidget* host = window("en");
  host->resize(300, 260);
  auto* all = new SongsScopeRow(u"All songs"_s, host);
  auto* chords = new SongsScopeRow(u"With chords only"_s, host, ToggleKind::check);
  auto* advent = new SongsThemeChip(u"Advent"_s, host);
  auto* english = new SongsThemeChip(u"English (4)"_s, host, ToggleKind::radio);
  int y = 0;
  for (QWidget* control : std::initializer_list<QWidget*>{all, chords, advent, english}) {
    control->setGeometry(0, y, 300, control->sizeHint().height());
    y += control->sizeHint().height();
  }
  host->show();
  EXPECT_EQ(testing::toggleReadings(host),
            (QStringList{u"All songs (radio button, off)"_s, u"With chords only (check box, off)"_s,
                         u"Advent (check box, off)"_s, u"English (4) (radio button, off)"_s}));
  for (auto* row : {all, chords}) row->setSelected(true);
  for (auto* chip : {advent, english}) chip->setSelected(true);
  EXPECT_EQ(testing::toggleReadings(host),
            (QStringList{u"All songs (radio button, on)"_s, u"With chords only (check box, on)"_s,
                         u"Advent (check box, on)"_s, u"English (4) (radio button, on)"_s}));
}

// By keyboard: Tab walks the filter's row and chip and Space or Return runs each; a click on one leaves no mark
// of its own, and the kit's ring shows only while the keyboard is in use.
TEST_F(SongsWidgetsTest, ScopeRowAndChipAreReachedAndRunByKeyboardAndAClickLeavesNoMark) {
  QWidget* host = window("en");
  host->resize(300, 200);
  auto* row = new SongsScopeRow(u"All songs"_s, host);
  auto* chip = new SongsThemeChip(u"Advent"_s, host);
  row->setGeometry(0, 0, 300, 48);
  chip->setGeometry(0, 60, chip->sizeHint().width(), chip->sizeHint().height());
  int rowTaps = 0;
  int chipTaps = 0;
  row->setOnTap([&] { ++rowTaps; });
  chip->setOnTap([&] { ++chipTaps; });
  host->show();
  QApplication::setActiveWindow(host);
  for (QWidget* control : std::initializer_list<QWidget*>{row, chip}) {
    SCOPED_TRACE(control->accessibleName().toStdString());
    const QImage plain = control->grab().toImage();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_EQ(control->grab().toImage(), plain) << "a click leaves no focus mark";
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Shift);
    EXPECT_NE(control->grab().toImage(), plain) << "the keyboard's ring";
  }
  row->setFocus(Qt::TabFocusReason);
  QTest::keyClick(row, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), chip) << "Tab goes from the row to the chip";
  QTest::keyClick(chip, Qt::Key_Space);
  QTest::keyClick(row, Qt::Key_Return);
  EXPECT_EQ(rowTaps, 2);
  EXPECT_EQ(chipTaps, 2);
}

}  // namespace
}  // namespace halvoren
