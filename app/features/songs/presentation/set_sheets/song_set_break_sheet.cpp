#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBreakSheetCaptionMax = 200;

QColor breakSheetSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }

// The body of the break sheet: the hint, the caption field and the buttons.
class BreakSheetBody : public QWidget {
 public:
  BreakSheetBody(const std::optional<QString>& existingTitle, bool canRemove, const QLocale& locale,
                 QWidget* parent)
      : QWidget(parent), title_(existingTitle.value_or(QString())) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    auto* hint = new KitLabel(s.songSetBreakHint(), TextStyles::footnote, breakSheetSecondary, this);
    hint->setMaxLines(0);
    column->addWidget(hint);
    column->addSpacing(16);
    field_ = new HalvorenTextField(s.songSetBreakCaption(), &title_, this);
    field_->setObjectName(u"song-set-break-title"_s);
    field_->setTextCapitalization(TextCapitalization::sentences);
    field_->setMaxLength(kBreakSheetCaptionMax);
    field_->setAutofocus(true);
    field_->setOnSubmitted([this](const QString&) { submit(); });
    column->addWidget(field_);
    column->addSpacing(16);
    auto* submit = new PrimaryButton(canRemove ? s.songSetSave() : s.songSetAdd(), this);
    submit->setObjectName(u"song-set-break-submit"_s);
    submit->setOnPressed([this] { this->submit(); });
    column->addWidget(submit);
    if (canRemove) {
      column->addSpacing(8);
      auto* remove = new SecondaryButton(s.songSetRemoveBreak(), this);
      remove->setObjectName(u"song-set-break-remove"_s);
      remove->setDestructive(true);
      remove->setOnPressed([this] { closeHalvorenSheet(this, SongSetBreakResult(SongSetBreakRemoved{})); });
      column->addWidget(remove);
    }
  }
  // The field goes before the caption text it is bound to.
  ~BreakSheetBody() override { delete field_; }

 private:
  void submit() { closeHalvorenSheet(this, SongSetBreakResult(SongSetBreakTitled{title_.text().trimmed()})); }

  TextEditingController title_;
  HalvorenTextField* field_ = nullptr;
};

// The body of the unknown-entry sheet: the update note and the removal.
class UnknownRowSheetBody : public QWidget {
 public:
  UnknownRowSheetBody(const QLocale& locale, QWidget* parent) : QWidget(parent) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    auto* note = new KitLabel(s.songSetUpdateAppNote(), TextStyles::body, breakSheetSecondary, this);
    note->setMaxLines(0);
    column->addWidget(note);
    column->addSpacing(16);
    auto* remove = new SecondaryButton(s.songSetRemoveFromSet(), this);
    remove->setObjectName(u"song-set-unknown-row-remove"_s);
    remove->setDestructive(true);
    remove->setOnPressed([this] { closeHalvorenSheet(this, SongSetBreakResult(SongSetBreakRemoved{})); });
    column->addWidget(remove);
  }
};

}  // namespace

QCoro::Task<std::optional<SongSetBreakResult>> showSongSetBreakSheet(QWidget* context,
                                                                     std::optional<QString> existingTitle,
                                                                     bool canRemove) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12.
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [existingTitle, canRemove, locale](QWidget* sheet) -> QWidget* {
    return new BreakSheetBody(existingTitle, canRemove, locale, sheet);
  };
  QString title = s.songSetBreakLabel();
  std::optional<SongSetBreakResult> result =
      co_await showHalvorenSheet<SongSetBreakResult>(context, std::move(content), std::move(title));
  co_return result;
}

QCoro::Task<bool> showSongSetUnknownRowSheet(QWidget* context) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [locale](QWidget* sheet) -> QWidget* {
    return new UnknownRowSheetBody(locale, sheet);
  };
  QString title = s.songSetEntryUnavailable();
  std::optional<SongSetBreakResult> result =
      co_await showHalvorenSheet<SongSetBreakResult>(context, std::move(content), std::move(title));
  co_return result&& std::holds_alternative<SongSetBreakRemoved>(*result);
}

SongSetBreakPage::SongSetBreakPage(SongSetItem item, QWidget* parent)
    : QWidget(parent), item_(std::move(item)) {
  setObjectName(u"song-set-break-page"_s);
  updateSpokenTexts();
}

void SongSetBreakPage::updateSpokenTexts() {
  // The page paints its caption and note: a screen reader says the same.
  setAccessibleName(label());
  setAccessibleDescription(note());
}

void SongSetBreakPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    updateSpokenTexts();
    update();
  }
}

QString SongSetBreakPage::label() const { return songSetDividerLabel(item_, this); }

QString SongSetBreakPage::note() const {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
  return item_.isBreak() ? s.songSetBreakPageNote() : s.songSetUpdateAppNote();
}

void SongSetBreakPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  constexpr double kGlyph = 62;
  constexpr double kSide = 24;
  const double width = std::max(0.0, double(this->width()) - 2 * kSide);
  const QFont labelFont = kitFont(this, TextStyle{28, QFont::DemiBold});
  const QFont noteFont = kitFont(this, TextStyles::footnote);
  const TextOptions centred{.maxLines = 3, .alignment = Qt::AlignHCenter | Qt::AlignTop};
  const double labelH = textHeight(label(), labelFont, width, centred);
  const double noteH = textHeight(note(), noteFont, width, centred);
  const double total = kGlyph + 16 + labelH + 8 + noteH;
  double y = std::max(0.0, (height() - total) / 2);
  paintIcon(p, QRectF(0, y, this->width(), kGlyph), SongSetGlyphs::coffee, kGlyph, k.labelTertiary);
  y += kGlyph + 16;
  drawText(p, QRectF(kSide, y, width, labelH + 1), label(), labelFont, k.labelPrimary, centred);
  y += labelH + 8;
  drawText(p, QRectF(kSide, y, width, noteH + 1), note(), noteFont, k.labelSecondary, centred);
}

}  // namespace halvoren
