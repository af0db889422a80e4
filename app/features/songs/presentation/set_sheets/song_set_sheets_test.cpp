// The song set's rows and small sheets: the key choice of the key sheet (offsets, bounds, spelling and what
// closing returns), the key, break and unknown-entry sheets as a user drives them, the break page, and what
// the entry rows show and offer in an editable and a read-only set.
#include "app/features/songs/presentation/set_sheets/song_set_break_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_key_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/async/spawn.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

template <typename T>
QCoro::Task<> sheetsTestStore(QCoro::Task<T> task, std::optional<T>* out) {
  *out = co_await std::move(task);
}

SongSetItem songItem(qint64 id, std::optional<QString> arrangementKey, std::optional<QString> songKey) {
  SongSetItem item;
  item.id = id;
  item.position = int(id);
  item.songTitle = u"Amazing Grace"_s;
  item.songAuthors = u"John Newton"_s;
  item.songSlug = u"amazing-grace"_s;
  item.arrangementKey = std::move(arrangementKey);
  item.songKey = std::move(songKey);
  return item;
}

SongSetItem breakItem(qint64 id, std::optional<QString> title, QString type = u"BREAK"_s) {
  SongSetItem item;
  item.id = id;
  item.type = std::move(type);
  item.title = std::move(title);
  return item;
}

std::optional<QString> key(const char* text) {
  return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

TEST(SongSetKeyChoiceTest, OpensAtTheDistanceAndReturnsOnlyARealChange) {
  struct Case {
    const char* arrangement;
    const char* set;
    QList<int> presses;  // +1 raise, -1 lower, 0 reset
    int openOffset;
    const char* shown;  // the key shown at the end, null for none
    std::optional<QString> result;
  };
  const Case cases[] = {
      {"G", nullptr, {1, 1}, 0, "A", u"A"_s},
      {"C", "D", {}, 2, "D", std::nullopt},
      {"C", "D", {-1, -1}, 2, "C", u"C"_s},
      {"C", "D", {-1, 1}, 2, "D", std::nullopt},
      {"G", nullptr, {1, -1}, 0, "G", std::nullopt},
      {"G", "A", {0}, 2, "G", u"G"_s},
      {"C", nullptr, {1, 1, 1}, 0, "Eb", u"Eb"_s},
      {"F", nullptr, {1, 1, 1}, 0, "Ab", u"Ab"_s},
      {"G", nullptr, {1, 1, 1}, 0, "Bb", u"Bb"_s},
      {"C", nullptr, {1}, 0, "C#", u"C#"_s},
      {"F", nullptr, {1}, 0, "F#", u"F#"_s},
      {"Am", nullptr, {1}, 0, "Bbm", u"Bbm"_s},
      {nullptr, "A", {}, 0, "A", std::nullopt},
      {nullptr, nullptr, {1, 1}, 0, nullptr, std::nullopt},
      // The same pitch under another name is no change.
      {"G", "A#", {1, -1}, 3, "Bb", std::nullopt},
  };
  for (const Case& c : cases) {
    SongSetKeyChoice choice = SongSetKeyChoice::forItem(songItem(1, key(c.arrangement), key(c.set)));
    EXPECT_EQ(choice.offset, c.openOffset) << c.arrangement << "/" << c.set;
    for (int press : c.presses) {
      if (press == 0) {
        choice.reset();
      } else {
        choice.shift(press);
      }
    }
    EXPECT_EQ(choice.key(), key(c.shown)) << c.arrangement << "/" << c.set;
    const auto result = songSetKeySheetResult(choice);
    if (c.result) {
      ASSERT_TRUE(result.has_value()) << c.arrangement << "/" << c.set;
      EXPECT_EQ(result->action, SongSetItemSheetAction::key);
      EXPECT_EQ(result->key, c.result);
    } else {
      EXPECT_FALSE(result.has_value()) << c.arrangement << "/" << c.set;
    }
  }
}

TEST(SongSetKeyChoiceTest, StaysWithinElevenSemitonesAndRemovalWins) {
  SongSetKeyChoice choice = SongSetKeyChoice::forItem(songItem(1, u"C"_s, std::nullopt));
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(choice.shift(+1));
  EXPECT_EQ(choice.offset, 11);
  EXPECT_FALSE(choice.shift(+1));
  EXPECT_EQ(choice.offset, 11);
  for (int i = 0; i < 22; ++i) choice.shift(-1);
  EXPECT_EQ(choice.offset, -11);
  EXPECT_FALSE(choice.shift(-1));
  choice.removed = true;
  EXPECT_EQ(songSetKeySheetResult(choice),
            (SongSetItemSheetResult{SongSetItemSheetAction::remove, std::nullopt}));
  SongSetKeyChoice none = SongSetKeyChoice::forItem(songItem(1, std::nullopt, std::nullopt));
  none.removed = true;
  EXPECT_EQ(songSetKeySheetResult(none)->action, SongSetItemSheetAction::remove);
}

TEST(SongSetTextsTest, SignedOffsets) {
  EXPECT_EQ(signedSemitones(2), u"+2"_s);
  EXPECT_EQ(signedSemitones(-3), u"-3"_s);
  EXPECT_EQ(signedSemitones(0), u"0"_s);
}

TEST(SongSetBreakBandTest, ALongCaptionTakesTheRowBeforeItIsCut) {
  struct Case {
    const char* name;
    double width;
    double label;
    SongSetBreakBand band;
  };
  const Case cases[] = {
      {"a short caption between two long rules",
       400,
       100,
       {.labelLeft = 150, .labelWidth = 100, .rule = 124}},
      {"a caption nearly as wide as the row: no rules, nothing cut",
       400,
       360,
       {.labelLeft = 20, .labelWidth = 360, .rule = 0}},
      {"a caption wider than the row is cut at the side margins",
       400,
       900,
       {.labelLeft = 16, .labelWidth = 368, .rule = 0}},
      {"a row too narrow for anything", 20, 50, {.labelLeft = 10, .labelWidth = 0, .rule = 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(songSetBreakBand(c.width, c.label), c.band) << c.name;
}

class SongSetSheetsTest : public testing::ScreenFixture {
 protected:
  void startIn(const char* language = "en") {
    start({}, QSize(420, 900), QLocale(QString::fromLatin1(language)));
  }
  QWidget* window() { return window_.get(); }
  QString labelText(const QString& key) {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }
  void press(const QString& key, int times = 1) {
    for (int i = 0; i < times; ++i) click(key);
  }
};

TEST_F(SongSetSheetsTest, KeySheetLowersTwiceAndClosesWithTheArrangementsKey) {
  startIn();
  std::optional<std::optional<SongSetItemSheetResult>> got;
  foundation::spawn(
      sheetsTestStore(showSongSetItemKeySheet(window(), songItem(7, u"C"_s, u"D"_s), u"Easter"_s), &got),
      "[test]");
  settle();
  EXPECT_EQ(labelText(u"song-set-key-value"_s), u"D"_s);
  EXPECT_EQ(labelText(u"song-set-key-origin"_s), u"Original C · +2"_s);
  EXPECT_TRUE(shown(u"song-set-key-reset"_s));
  press(u"song-set-key-down"_s, 2);
  EXPECT_EQ(labelText(u"song-set-key-value"_s), u"C"_s);
  EXPECT_EQ(labelText(u"song-set-key-origin"_s), u"Original C"_s);
  EXPECT_FALSE(shown(u"song-set-key-reset"_s));
  dismissModal();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, (SongSetItemSheetResult{SongSetItemSheetAction::key, u"C"_s}));
}

TEST_F(SongSetSheetsTest, KeySheetWithoutKeysOffersOnlyRemoval) {
  startIn("ru");
  std::optional<std::optional<SongSetItemSheetResult>> got;
  foundation::spawn(
      sheetsTestStore(showSongSetItemKeySheet(window(), songItem(7, std::nullopt, std::nullopt), u"Пасха"_s),
                      &got),
      "[test]");
  settle();
  EXPECT_TRUE(shown(u"song-set-key-no-key"_s));
  EXPECT_FALSE(shown(u"song-set-key-up"_s));
  EXPECT_FALSE(shown(u"song-set-key-reset"_s));
  dismissModal();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->has_value());

  got.reset();
  foundation::spawn(
      sheetsTestStore(showSongSetItemKeySheet(window(), songItem(7, u"G"_s, std::nullopt), u"Пасха"_s), &got),
      "[test]");
  settle();
  press(u"song-set-key-up"_s);
  click(u"song-set-key-sheet-remove"_s);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ((*got)->action, SongSetItemSheetAction::remove);
  EXPECT_FALSE(modalOpen());
}

TEST_F(SongSetSheetsTest, BreakSheetReturnsTheTrimmedCaption) {
  startIn();
  struct Case {
    QString typed;
    QString expected;
  };
  const Case cases[] = {{u""_s, u""_s}, {u"   "_s, u""_s}, {u"  Sermon  "_s, u"Sermon"_s}};
  for (const Case& c : cases) {
    std::optional<std::optional<SongSetBreakResult>> got;
    foundation::spawn(sheetsTestStore(showSongSetBreakSheet(window()), &got), "[test]");
    settle();
    EXPECT_EQ(find<FullWidthButton>(u"song-set-break-submit"_s)->label(), u"Add"_s);
    EXPECT_FALSE(shown(u"song-set-break-remove"_s));
    auto* field = find<HalvorenTextField>(u"song-set-break-title"_s);
    QTest::keyClicks(field->input()->editor(), c.typed);
    click(u"song-set-break-submit"_s);
    ASSERT_TRUE(got.has_value() && got->has_value()) << c.typed.toStdString();
    EXPECT_EQ(**got, SongSetBreakResult(SongSetBreakTitled{c.expected})) << c.typed.toStdString();
  }
}

TEST_F(SongSetSheetsTest, EditingABreakOffersSaveAndRemoval) {
  startIn();
  std::optional<std::optional<SongSetBreakResult>> got;
  foundation::spawn(sheetsTestStore(showSongSetBreakSheet(window(), u"Sermon"_s, true), &got), "[test]");
  settle();
  auto* field = find<HalvorenTextField>(u"song-set-break-title"_s);
  EXPECT_EQ(field->controller()->text(), u"Sermon"_s);
  EXPECT_EQ(find<FullWidthButton>(u"song-set-break-submit"_s)->label(), u"Save"_s);
  EXPECT_EQ(find<FullWidthButton>(u"song-set-break-remove"_s)->label(), u"Remove break"_s);
  // The caption refuses a 201st character.
  field->controller()->clear();
  QTest::keyClicks(field->input()->editor(), QString(201, u'a'));
  EXPECT_EQ(field->controller()->text().size(), 200);
  click(u"song-set-break-remove"_s);
  ASSERT_TRUE(got.has_value() && got->has_value());
  EXPECT_TRUE(std::holds_alternative<SongSetBreakRemoved>(**got));

  got.reset();
  foundation::spawn(sheetsTestStore(showSongSetBreakSheet(window(), u"Sermon"_s, true), &got), "[test]");
  settle();
  dismissModal();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->has_value());
}

TEST_F(SongSetSheetsTest, UnknownEntrySheetRemovesOnlyOnItsButton) {
  startIn();
  std::optional<bool> got;
  foundation::spawn(sheetsTestStore(showSongSetUnknownRowSheet(window()), &got), "[test]");
  settle();
  click(u"song-set-unknown-row-remove"_s);
  EXPECT_EQ(got, true);
  got.reset();
  foundation::spawn(sheetsTestStore(showSongSetUnknownRowSheet(window()), &got), "[test]");
  settle();
  dismissModal();
  EXPECT_EQ(got, false);
}

TEST_F(SongSetSheetsTest, BreakPageSaysWhatTheEntryIs) {
  struct Case {
    const char* language;
    SongSetItem item;
    QString label;
    QString note;
  };
  const Case cases[] = {
      {"en", breakItem(1, std::nullopt), u"Break"_s, u"Keep swiping — the set continues"_s},
      {"en", breakItem(1, u"Sermon"_s), u"Sermon"_s, u"Keep swiping — the set continues"_s},
      {"en", breakItem(1, std::nullopt, u"VIDEO"_s), u"Entry unavailable"_s,
       u"Update the app to see this entry"_s},
      {"ru", breakItem(1, std::nullopt), u"Перерыв"_s, u"Листайте дальше — набор продолжится"_s},
      {"ru", breakItem(1, std::nullopt, u"VIDEO"_s), u"Строка недоступна"_s,
       u"Обновите приложение, чтобы увидеть эту строку"_s},
  };
  for (const Case& c : cases) {
    startIn(c.language);
    auto* page = place(new SongSetBreakPage(c.item, window()));
    EXPECT_EQ(page->label(), c.label);
    EXPECT_EQ(page->note(), c.note);
    EXPECT_EQ(page->accessibleName(), c.label);
    EXPECT_EQ(page->accessibleDescription(), c.note);
  }
}

TEST_F(SongSetSheetsTest, BreakPageSaysItsCaptionInTheNewLanguage) {
  startIn("en");
  auto* page = place(new SongSetBreakPage(breakItem(1, std::nullopt), window()));
  ASSERT_EQ(page->accessibleName(), u"Break"_s);
  window()->setLocale(QLocale(u"ru"_s));
  settle();
  EXPECT_EQ(page->accessibleName(), u"Перерыв"_s);
  EXPECT_EQ(page->accessibleDescription(), u"Листайте дальше — набор продолжится"_s);
}

TEST_F(SongSetSheetsTest, SongRowShowsTheEntryAndItsKey) {
  struct Case {
    const char* language;
    SongSetItem item;
    QString title;
    QString subtitle;
    QString pill;
    bool tinted;
    QString spoken;  // what a screen reader says of the pill
  };
  SongSetItem unavailable = songItem(3, u"G"_s, u"A"_s);
  unavailable.available = false;
  SongSetItem noAuthors = songItem(4, u"G"_s, u"G"_s);
  noAuthors.songAuthors.reset();
  const Case cases[] = {
      {"en", unavailable, u"Song unavailable"_s, u"It was removed from the church songbook"_s, u"A"_s, true,
       u"A"_s},
      {"ru", unavailable, u"Песня недоступна"_s, u"Её убрали из сборника церкви"_s, u"A"_s, true, u"A"_s},
      {"en", songItem(1, u"G"_s, u"A"_s), u"Amazing Grace"_s, u"Original G · +2"_s, u"A"_s, true, u"A"_s},
      {"ru", songItem(1, u"G"_s, u"A"_s), u"Amazing Grace"_s, u"Оригинал G · +2"_s, u"A"_s, true, u"A"_s},
      {"en", songItem(1, u"G"_s, u"F"_s), u"Amazing Grace"_s, u"Original G · -2"_s, u"F"_s, true, u"F"_s},
      {"en", songItem(1, u"G"_s, u"G"_s), u"Amazing Grace"_s, u"John Newton"_s, u"G"_s, false, u"G"_s},
      {"en", noAuthors, u"Amazing Grace"_s, QString(), u"G"_s, false, u"G"_s},
      // Only the arrangement's key: the pill shows and says that.
      {"en", songItem(1, u"Em"_s, std::nullopt), u"Amazing Grace"_s, u"John Newton"_s, u"Em"_s, false,
       u"Em"_s},
      // No key at all: a dash that says nothing.
      {"en", songItem(1, std::nullopt, std::nullopt), u"Amazing Grace"_s, u"John Newton"_s, u"—"_s, false,
       QString()},
      {"en", songItem(1, u" "_s, std::nullopt), u"Amazing Grace"_s, u"John Newton"_s, u"—"_s, false,
       QString()},
      // The same pitch under another name: changed as text, no offset to show.
      {"en", songItem(1, u"A#"_s, u"Bb"_s), u"Amazing Grace"_s, u"John Newton"_s, u"Bb"_s, true, u"Bb"_s},
  };
  for (const Case& c : cases) {
    startIn(c.language);
    auto* row = place(new SongSetItemRow(c.item, {.ordinal = 2}, window()));
    EXPECT_EQ(row->titleBlock()->title(), c.title);
    EXPECT_EQ(row->titleBlock()->subtitle(), c.subtitle) << c.title.toStdString();
    EXPECT_EQ(row->keyPill()->text(), c.pill);
    EXPECT_EQ(row->keyPill()->tinted(), c.tinted) << c.pill.toStdString();
    EXPECT_EQ(row->keyPill()->accessibleName(), c.spoken) << c.pill.toStdString();
    EXPECT_EQ(row->positionText(), u"2"_s);
    EXPECT_NE(find(u"song-set-key-pill-"_s + QString::number(c.item.id)), nullptr);
  }
}

TEST_F(SongSetSheetsTest, ReadOnlyAndEditableSongRows) {
  startIn();
  int opened = 0;
  auto* readOnly =
      place(new SongSetItemRow(songItem(5, u"G"_s, std::nullopt), {.onOpen = [&] { ++opened; }}));
  EXPECT_TRUE(readOnly->showsChevron());
  EXPECT_EQ(readOnly->dragHandle(), nullptr);
  EXPECT_EQ(readOnly->slidable(), nullptr);
  EXPECT_EQ(readOnly->positionText(), u"5"_s);
  readOnly->formRow()->tap();
  EXPECT_EQ(opened, 1);
  delete readOnly;

  int keyed = 0;
  int removed = 0;
  auto* editable =
      place(new SongSetItemRow(songItem(6, u"G"_s, std::nullopt), {.ordinal = 1,
                                                                   .onOpen = [&] { ++opened; },
                                                                   .onKey = [&] { ++keyed; },
                                                                   .onRemove = [&] { ++removed; },
                                                                   .dragIndex = 3,
                                                                   .groupTag = u"song-set-items"_s}));
  EXPECT_FALSE(editable->showsChevron());
  ASSERT_NE(editable->dragHandle(), nullptr);
  EXPECT_EQ(editable->dragHandle()->objectName(), u"song-set-drag-6"_s);
  EXPECT_EQ(editable->dragHandle()->accessibleName(), u"Move the song"_s);
  ASSERT_NE(editable->slidable(), nullptr);
  EXPECT_EQ(editable->slidable()->objectName(), u"song-set-slidable-6"_s);
  EXPECT_EQ(editable->slidable()->actionCount(), 2);
  EXPECT_EQ(editable->slidable()->actionButton(0)->accessibleName(), u"Key"_s);
  EXPECT_EQ(editable->slidable()->actionButton(1)->accessibleName(), u"Remove from the set"_s);
  // A right click is the long press: the key sheet.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(40, 20),
                         editable->formRow()->mapToGlobal(QPoint(40, 20)));
  QCoreApplication::sendEvent(editable->formRow(), &menu);
  settle();
  EXPECT_EQ(keyed, 1);

  // The drag handle starts a reorder at once, with its list index.
  QSignalSpy started(editable->dragHandle(), &SongSetDragHandle::dragStarted);
  QSignalSpy ended(editable->dragHandle(), &SongSetDragHandle::dragEnded);
  QTest::mousePress(editable->dragHandle(), Qt::LeftButton, {}, QPoint(22, 22));
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started.at(0).at(0).toInt(), 3);
  QTest::mouseRelease(editable->dragHandle(), Qt::LeftButton, {}, QPoint(22, 22));
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(opened, 1);
}

TEST_F(SongSetSheetsTest, SwipingARowOpensItsActions) {
  startIn();
  int removed = 0;
  auto* row = place(new SongSetItemRow(songItem(6, u"G"_s, std::nullopt),
                                       {.onKey = [] {}, .onRemove = [&] { ++removed; }, .dragIndex = 0}));
  row->resize(400, row->sizeHint().height());
  settle();
  SongSetSlidable* slidable = row->slidable();
  QWidget* target = row->formRow();
  const int y = target->height() / 2;
  QTest::mousePress(target, Qt::LeftButton, {}, QPoint(300, y));
  for (int x = 290; x >= 120; x -= 10) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), target->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
  }
  QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(120, y));
  settle();
  EXPECT_TRUE(slidable->isOpen());
  EXPECT_DOUBLE_EQ(slidable->offset(), 200);
  QWidget* remove = slidable->actionButton(1);
  ASSERT_TRUE(remove->isVisible());
  foundation::testing::clickCentre(remove);
  settle();
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(slidable->isOpen());
}

TEST_F(SongSetSheetsTest, BreakRows) {
  struct Case {
    const char* language;
    SongSetItem item;
    QString label;
    QStringList actions;
    QString handle;
  };
  const Case cases[] = {
      {"en", breakItem(9, std::nullopt), u"Break"_s, {u"Caption"_s, u"Remove break"_s}, u"Move break"_s},
      {"en", breakItem(9, u"Sermon"_s), u"Sermon"_s, {u"Caption"_s, u"Remove break"_s}, u"Move break"_s},
      {"en",
       breakItem(9, std::nullopt, u"VIDEO"_s),
       u"Entry unavailable"_s,
       {u"Remove from the set"_s},
       u"Move entry"_s},
      {"ru",
       breakItem(9, std::nullopt),
       u"Перерыв"_s,
       {u"Подпись"_s, u"Убрать перерыв"_s},
       u"Переместить перерыв"_s},
  };
  for (const Case& c : cases) {
    startIn(c.language);
    int tapped = 0;
    SongSetBreakRowOptions o;
    if (c.item.isBreak()) o.onCaption = [] {};
    o.onTap = [&] { ++tapped; };
    o.onRemove = [] {};
    o.dragIndex = 1;
    auto* row = place(new SongSetBreakRow(c.item, o, window()));
    EXPECT_EQ(row->label(), c.label);
    ASSERT_NE(row->slidable(), nullptr);
    QStringList actions;
    for (int i = 0; i < row->slidable()->actionCount(); ++i) {
      actions << row->slidable()->actionButton(i)->accessibleName();
    }
    EXPECT_EQ(actions, c.actions) << c.label.toStdString();
    EXPECT_EQ(row->dragHandle()->accessibleName(), c.handle);
    row->band()->tap();
    EXPECT_EQ(tapped, 1);
  }
  startIn();
  auto* readOnly = place(new SongSetBreakRow(breakItem(9, std::nullopt), {}));
  EXPECT_EQ(readOnly->slidable(), nullptr);
  EXPECT_EQ(readOnly->dragHandle(), nullptr);
  EXPECT_FALSE(readOnly->band()->hasOnTap());
}

}  // namespace
}  // namespace halvoren
