#include "app/features/songs/presentation/detail/song_settings_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/songs/presentation/detail/song_settings_controls.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"
#include "app/l10n/songs_detail_strings.h"
#include "app/l10n/songs_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kInset = 16;
constexpr int kValueSlotWidth = 56;
constexpr TextStyle kScaleValueStyle{15, QFont::DemiBold};
constexpr TextStyle kKeyValueStyle{20, QFont::DemiBold, -0.45};

QColor accentOf(const QWidget* w) { return colors(w).accent; }

// A block inside the sheet's 16 px side insets.
QWidget* inset(QWidget* child, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(kInset, 0, kInset, 0);
  row->addWidget(child);
  return box;
}

QWidget* sectionHeader(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(32, 0, 16, 8);
  row->addWidget(new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
  return box;
}

// The minus button, the 56 px value slot and the plus button.
QWidget* stepper(SongStepButton* decrease, QWidget* value, SongStepButton* increase, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  decrease->setParent(box);
  increase->setParent(box);
  value->setParent(box);
  value->setFixedWidth(kValueSlotWidth);
  row->addWidget(decrease, 0, Qt::AlignVCenter);
  row->addWidget(value, 0, Qt::AlignVCenter);
  row->addWidget(increase, 0, Qt::AlignVCenter);
  return box;
}

// A row of a card with its title at the start and a stepper at the end. Not a form row: only the stepper's
// buttons take taps, so the row itself shows no press.
QWidget* stepperRow(const QString& title, QWidget* stepper) {
  auto* row = new QWidget;
  row->setMinimumHeight(52);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 6, 12, 6);
  line->setSpacing(8);
  auto* label = new KitLabel(
      title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, row);
  label->setMaxLines(2);
  line->addWidget(label, 1, Qt::AlignVCenter);
  stepper->setParent(row);
  line->addWidget(stepper, 0, Qt::AlignVCenter);
  return row;
}

KitLabel* valueLabel(TextStyle style) {
  auto* label = new KitLabel(QString(), style, &accentOf);
  label->setMaxLines(1);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QString signedOffset(int semitones) {
  return semitones > 0 ? u"+"_s + QString::number(semitones) : QString::number(semitones);
}

}  // namespace

QString songSettingsFootHint(const QWidget* context, int semitones) {
  if (semitones == 0) return SongsDetailStrings::of(context).songsDetailOriginalKey();
  return SongsStrings::of(context).songsShiftSemitones(std::abs(semitones), signedOffset(semitones));
}

double SongSettingsSheet::steppedScale(double scale) {
  const double clamped = std::clamp(scale, SongPrefs::kMinFontScale, SongPrefs::kMaxFontScale);
  // Written with two decimals and read back, as the stored form is.
  return QString::number(clamped, 'f', 2).toDouble();
}

QString SongSettingsSheet::scaleText(double scale) {
  return QString::number(static_cast<int>(std::lround(scale * 100))) + u'%';
}

SongSettingsSheet::SongSettingsSheet(SongSettingsSheetInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(u"song-settings-sheet"_s);
  semitones_ = std::clamp(inputs_.initialSemitones, -kMaxSemitones, kMaxSemitones);
  prefs_ = inputs_.initialPrefs;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  builtFor_ = locale();
  content_ = buildContent();
  replaceScrollPage(scroll_, content_, SamePage::replaced);
  column->addWidget(scroll_);
  refresh();
}

void SongSettingsSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before it reached its window, the sheet may have spoken the wrong language: build it again.
  if (event->type() == QEvent::LocaleChange && locale() != builtFor_) {
    builtFor_ = locale();
    content_ = buildContent();
    // The sheet keeps pointers into its page: it always goes in, the keyboard on its namesake.
    replaceScrollPage(scroll_, content_, SamePage::replaced);
    refresh();
  }
}

QSize SongSettingsSheet::sizeHint() const {
  // As tall as the whole column, so the sheet opens showing all of it when the window allows.
  const int width = std::max(320, this->width());
  const int height =
      content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
  return QSize(width, height);
}

QWidget* SongSettingsSheet::buildContent() {
  const auto& l10n = SongsDetailStrings::of(this);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 24);
  column->setSpacing(0);

  preview_ = new SongSettingsPreview(content);
  column->addWidget(inset(preview_, content));

  addLyricsSection(column, content);
  addChordsSection(column, content);
  addSongSection(column, content);
  column->addSpacing(10);
  footHint_ = new KitLabel(QString(), TextStyles::footnote, [this](const QWidget* w) {
    return semitones_ == 0 ? kitColors(w).labelTertiary : kitColors(w).labelSecondary;
  });
  footHint_->setObjectName(u"song-settings-foot-hint"_s);
  column->addWidget(inset(footHint_, content));

  column->addSpacing(16);
  reset_ = new SecondaryButton(l10n.songsDetailReset());
  reset_->setObjectName(u"song-settings-reset"_s);
  column->addWidget(inset(reset_, content));
  column->addStretch(1);
  return content;
}

// Lyrics: their size and colour.
void SongSettingsSheet::addLyricsSection(QVBoxLayout* column, QWidget* content) {
  const auto& l10n = SongsDetailStrings::of(this);
  column->addSpacing(20);
  column->addWidget(sectionHeader(l10n.songsDetailLyricsHeader(), content));
  auto* lyricSmaller = new SongStepButton(SongSettingsGlyphs::minus, l10n.songsDetailSmallerText());
  lyricSmaller->setObjectName(u"song-settings-lyric-smaller"_s);
  lyricSmaller->setOnTap([this] { setLyricScale(prefs_.lyricFontScale() - kScaleStep); });
  auto* lyricLarger = new SongStepButton(SongSettingsGlyphs::plus, l10n.songsDetailLargerText());
  lyricLarger->setObjectName(u"song-settings-lyric-larger"_s);
  lyricLarger->setOnTap([this] { setLyricScale(prefs_.lyricFontScale() + kScaleStep); });
  lyricScale_ = valueLabel(kScaleValueStyle);
  lyricScale_->setObjectName(u"song-settings-lyric-scale"_s);
  QWidget* textSize =
      stepperRow(l10n.songsDetailTextSize(), stepper(lyricSmaller, lyricScale_, lyricLarger, nullptr));
  lyricStrip_ =
      new SongPaletteStrip(u"lyric"_s, l10n.songsDetailLyricColour(), [](SongTextColor c, const QWidget* w) {
        return songLyricTextStyle(SongPrefs::defaults().withLyricColor(c), isDarkTheme(w)).color;
      });
  lyricStrip_->setOnPick([this](SongTextColor c) { setPrefs(prefs_.withLyricColor(c)); });
  auto* lyricCard = new HalvorenFormCard({textSize, lyricStrip_}, content);
  lyricCard->setOnSheet(true);
  column->addWidget(inset(lyricCard, content));
}

// Chords: their size and colour.
void SongSettingsSheet::addChordsSection(QVBoxLayout* column, QWidget* content) {
  const auto& l10n = SongsDetailStrings::of(this);
  column->addSpacing(20);
  column->addWidget(sectionHeader(l10n.songsDetailChordsHeader(), content));
  auto* chordSmaller = new SongStepButton(SongSettingsGlyphs::minus, l10n.songsDetailSmallerChords());
  chordSmaller->setObjectName(u"song-settings-chord-smaller"_s);
  chordSmaller->setOnTap([this] { setChordScale(prefs_.chordFontScale() - kScaleStep); });
  auto* chordLarger = new SongStepButton(SongSettingsGlyphs::plus, l10n.songsDetailLargerChords());
  chordLarger->setObjectName(u"song-settings-chord-larger"_s);
  chordLarger->setOnTap([this] { setChordScale(prefs_.chordFontScale() + kScaleStep); });
  chordScale_ = valueLabel(kScaleValueStyle);
  chordScale_->setObjectName(u"song-settings-chord-scale"_s);
  QWidget* chordSize =
      stepperRow(l10n.songsDetailChordSize(), stepper(chordSmaller, chordScale_, chordLarger, nullptr));
  chordStrip_ =
      new SongPaletteStrip(u"chord"_s, l10n.songsDetailChordColour(), [](SongTextColor c, const QWidget* w) {
        return songChordTextStyle(SongPrefs::defaults().withChordColor(c), isDarkTheme(w)).color;
      });
  chordStrip_->setOnPick([this](SongTextColor c) { setPrefs(prefs_.withChordColor(c)); });
  auto* chordCard = new HalvorenFormCard({chordSize, chordStrip_}, content);
  chordCard->setOnSheet(true);
  column->addWidget(inset(chordCard, content));
}

// The song: its key, whether chords show, and whether long lines wrap.
void SongSettingsSheet::addSongSection(QVBoxLayout* column, QWidget* content) {
  const auto& l10n = SongsDetailStrings::of(this);
  column->addSpacing(20);
  column->addWidget(sectionHeader(l10n.songsDetailSongHeader(), content));
  auto* lower = new SongStepButton(SongSettingsGlyphs::minus, l10n.songsDetailLowerKey());
  lower->setObjectName(u"song-settings-key-lower"_s);
  lower->setOnTap([this] { setSemitones(semitones_ - 1); });
  auto* raise = new SongStepButton(SongSettingsGlyphs::plus, l10n.songsDetailRaiseKey());
  raise->setObjectName(u"song-settings-key-raise"_s);
  raise->setOnTap([this] { setSemitones(semitones_ + 1); });
  keyValue_ = valueLabel(kKeyValueStyle);
  keyValue_->setObjectName(u"song-settings-key-value"_s);
  QWidget* key = stepperRow(l10n.songsDetailKey(), stepper(lower, keyValue_, raise, nullptr));
  auto* chordsRow = new HalvorenFormRow(l10n.songsDetailShowChords());
  showChords_ = new HalvorenSwitch(chordsRow);
  showChords_->setObjectName(u"song-settings-show-chords"_s);
  showChords_->setOnChanged([this](bool on) { setPrefs(prefs_.withShowChords(on)); });
  chordsRow->setValueWidget(showChords_);
  // The whole row flips the switch, as the switch would.
  chordsRow->setOnTap([this] { setPrefs(prefs_.withShowChords(!prefs_.showChords())); });
  auto* wrapRow = new HalvorenFormRow(l10n.songsDetailWrapLines());
  wrapLines_ = new HalvorenSwitch(wrapRow);
  wrapLines_->setObjectName(u"song-settings-wrap-lines"_s);
  wrapLines_->setOnChanged([this](bool on) { setPrefs(prefs_.withWrapLines(on)); });
  wrapRow->setValueWidget(wrapLines_);
  wrapRow->setOnTap([this] { setPrefs(prefs_.withWrapLines(!prefs_.wrapLines())); });
  auto* songCard = new HalvorenFormCard({key, chordsRow, wrapRow}, content);
  songCard->setOnSheet(true);
  column->addWidget(inset(songCard, content));
}

void SongSettingsSheet::refresh() {
  preview_->setPrefs(prefs_);
  lyricScale_->setText(scaleText(prefs_.lyricFontScale()));
  chordScale_->setText(scaleText(prefs_.chordFontScale()));
  keyValue_->setText(inputs_.keyLabel ? inputs_.keyLabel(semitones_) : QString());
  footHint_->setText(songSettingsFootHint(this, semitones_));
  footHint_->update();
  lyricStrip_->setSelected(prefs_.lyricColor());
  chordStrip_->setSelected(prefs_.chordColor());
  showChords_->setOn(prefs_.showChords());
  wrapLines_->setOn(prefs_.wrapLines());
  const bool atDefaults = prefs_ == SongPrefs::defaults() && semitones_ == 0;
  if (atDefaults) {
    reset_->setOnPressed(nullptr);
  } else {
    reset_->setOnPressed([this] { resetAll(); });
  }
}

void SongSettingsSheet::setPrefs(const SongPrefs& prefs) {
  if (prefs == prefs_) return;
  prefs_ = prefs;
  refresh();
  if (inputs_.onPrefsChanged) inputs_.onPrefsChanged(prefs_);
}

void SongSettingsSheet::setSemitones(int semitones) {
  const int clamped = std::clamp(semitones, -kMaxSemitones, kMaxSemitones);
  if (clamped == semitones_) return;
  semitones_ = clamped;
  refresh();
  if (inputs_.onSemitonesChanged) inputs_.onSemitonesChanged(semitones_);
}

void SongSettingsSheet::setLyricScale(double scale) {
  setPrefs(prefs_.withLyricFontScale(steppedScale(scale)));
}

void SongSettingsSheet::setChordScale(double scale) {
  setPrefs(prefs_.withChordFontScale(steppedScale(scale)));
}

void SongSettingsSheet::resetAll() {
  setPrefs(SongPrefs::defaults());
  setSemitones(0);
}

QCoro::Task<> showSongSettingsSheet(QWidget* context, SongSettingsSheetInputs inputs) {
  if (!context) co_return;
  const QString title = SongsDetailStrings::of(context).songsDetailSettingsTitle();
  // Built before the await: the sheet copies the inputs, the frame keeps its own.
  SheetContentBuilder build = [inputs](QWidget* sheet) -> QWidget* {
    return new SongSettingsSheet(inputs, sheet);
  };
  co_await showHalvorenSheet<bool>(context, std::move(build), title);
}

}  // namespace halvoren
