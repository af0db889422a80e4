#include "app/features/songs/presentation/set_sheets/song_set_item_key_sheet.h"

#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> keySheetPresent(const std::optional<QString>& key) {
  if (!key || key->trimmed().isEmpty()) return std::nullopt;
  return key;
}

}  // namespace

SongSetKeyChoice SongSetKeyChoice::forItem(const SongSetItem& item) {
  SongSetKeyChoice choice;
  choice.item = item;
  const auto base = choice.baseKey();
  const auto current = choice.currentKey();
  if (base && current) choice.offset = keyDistanceSemitones(base, current).value_or(0);
  return choice;
}

std::optional<QString> SongSetKeyChoice::baseKey() const {
  if (auto k = keySheetPresent(item.arrangementKey)) return k;
  return keySheetPresent(item.songKey);
}

std::optional<QString> SongSetKeyChoice::currentKey() const {
  if (auto k = keySheetPresent(item.songKey)) return k;
  return keySheetPresent(item.arrangementKey);
}

std::optional<QString> SongSetKeyChoice::key() const {
  const auto base = baseKey();
  if (!base) return std::nullopt;
  return shiftKey(base, offset);
}

bool SongSetKeyChoice::shift(int delta) {
  const int next = std::clamp(offset + delta, -kMaxOffset, kMaxOffset);
  if (next == offset) return false;
  offset = next;
  changed = true;
  return true;
}

bool SongSetKeyChoice::reset() {
  if (offset == 0) return false;
  offset = 0;
  changed = true;
  return true;
}

std::optional<SongSetItemSheetResult> songSetKeySheetResult(const SongSetKeyChoice& choice) {
  if (choice.removed) return SongSetItemSheetResult{SongSetItemSheetAction::remove, std::nullopt};
  const auto chosen = choice.key();
  if (!chosen || !choice.changed) return std::nullopt;
  const auto current = choice.currentKey();
  if (current && keyDistanceSemitones(current, chosen).value_or(1) == 0) return std::nullopt;
  return SongSetItemSheetResult{SongSetItemSheetAction::key, chosen};
}

namespace {

using KeyChoicePtr = std::shared_ptr<SongSetKeyChoice>;

// A small round button with a minus or plus glyph; always enabled.
class KeyStepButton : public TapTarget {
 public:
  KeyStepButton(char32_t glyph, const QString& label, QWidget* parent) : TapTarget(parent), glyph_(glyph) {
    setAccessibleName(label);
    setToolTip(label);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = pillPath(QRectF(rect()).adjusted(2, 2, -2, -2));
    p.fillPath(shape, kitColors(this).fillTertiary);
    paintInk(p, shape);
    paintIcon(p, QRectF(rect()), glyph_, 18, colors(this).accent, IconStyle::bold);
  }

 private:
  char32_t glyph_;
};

// The key block's value: Lower, the key, Raise.
class KeyStepper : public QWidget {
 public:
  KeyStepper(const SongsSetSheetsStrings& s, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    down = new KeyStepButton(SongSetGlyphs::minus, s.songSetKeyLower(), this);
    down->setObjectName(u"song-set-key-down"_s);
    value = new KitLabel(
        QString(), TextStyle{22, QFont::DemiBold}, [](const QWidget* w) { return colors(w).accent; }, this);
    value->setObjectName(u"song-set-key-value"_s);
    value->setAlignment(Qt::AlignCenter);
    value->setFixedWidth(48);
    up = new KeyStepButton(SongSetGlyphs::plus, s.songSetKeyRaise(), this);
    up->setObjectName(u"song-set-key-up"_s);
    row->addWidget(down);
    row->addWidget(value);
    row->addWidget(up);
  }

  KeyStepButton* down;
  KitLabel* value;
  KeyStepButton* up;
};

// The notice for a song without a key, on a rounded neutral panel.
class KeySheetNoKeyNotice : public QWidget {
 public:
  KeySheetNoKeyNotice(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(u"song-set-key-no-key"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* label = new KitLabel(
        text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    label->setMaxLines(0);
    layout->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), 14), kitColors(this).fillTertiary);
  }
};

// The body of the key sheet; all its state lives in the shared choice, so that the launcher reads what the
// user left when the sheet closes.
class KeySheetBody : public QWidget {
 public:
  KeySheetBody(const QString& setTitle, KeyChoicePtr choice, const QLocale& locale, QWidget* parent)
      : QWidget(parent), choice_(std::move(choice)) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 24);
    column->setSpacing(0);
    auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
    auto* inSet = new KitLabel(s.songSetKeySheetInSet(setTitle), TextStyles::footnote, secondary, this);
    inSet->setMaxLines(2);
    column->addWidget(inSet);
    column->addSpacing(16);
    if (!choice_->key()) {
      column->addWidget(new KeySheetNoKeyNotice(s.songSetKeyNoKey(), this));
    } else {
      // A plain row: a form row without a tap of its own would disable the steppers inside it.
      auto* keyRow = new QWidget(this);
      auto* keyLayout = new QHBoxLayout(keyRow);
      keyLayout->setContentsMargins(16, 8, 12, 8);
      keyLayout->addWidget(new KitLabel(
                               s.songSetKeyAction(), TextStyles::body,
                               [](const QWidget* w) { return kitColors(w).labelPrimary; }, keyRow),
                           1);
      stepper_ = new KeyStepper(s, keyRow);
      keyLayout->addWidget(stepper_);
      auto* card = new HalvorenFormCard({keyRow}, this);
      card->setOnSheet(true);
      column->addWidget(card);
      stepper_->down->setOnTap([this] { step(-1); });
      stepper_->up->setOnTap([this] { step(+1); });
      column->addSpacing(10);
      auto* origin = new QWidget(this);
      auto* originRow = new QHBoxLayout(origin);
      originRow->setContentsMargins(4, 0, 0, 0);
      foot_ = new KitLabel(QString(), TextStyles::footnote, secondary, origin);
      foot_->setObjectName(u"song-set-key-origin"_s);
      originRow->addWidget(foot_, 1);
      reset_ = new KitTextButton(origin);
      reset_->setObjectName(u"song-set-key-reset"_s);
      reset_->setText(s.songSetKeyReset());
      reset_->setStyle(TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).accent; });
      reset_->setOnTap([this] {
        if (choice_->reset()) render();
      });
      originRow->addWidget(reset_);
      origin->setMinimumHeight(32);
      column->addWidget(origin);
    }
    column->addSpacing(20);
    auto* removeRow = new HalvorenFormRow(QString(), this);
    removeRow->setObjectName(u"song-set-key-sheet-remove"_s);
    // The bin and the text together as the row's title.
    auto* removeTitle = new QWidget(removeRow);
    removeTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* removeLayout = new QHBoxLayout(removeTitle);
    removeLayout->setContentsMargins(0, 0, 0, 0);
    removeLayout->setSpacing(10);
    removeLayout->addWidget(new KeySheetGlyph(removeTitle));
    removeLayout->addWidget(new KitLabel(
                                s.songSetRemoveFromSet(), TextStyles::body,
                                [](const QWidget* w) { return colors(w).destructive; }, removeTitle),
                            1);
    removeRow->setTitleWidget(removeTitle);
    removeRow->setOnTap([this] {
      choice_->removed = true;
      closeModalSheet();
    });
    auto* removeCard = new HalvorenFormCard({removeRow}, this);
    removeCard->setOnSheet(true);
    column->addWidget(removeCard);
    column->addSpacing(12);
    auto* note = new KitLabel(
        s.songSetKeyNote(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelTertiary; },
        this);
    note->setMaxLines(0);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(note);
    render();
  }

 private:
  // The bin in front of the removal row.
  class KeySheetGlyph : public QWidget {
   public:
    explicit KeySheetGlyph(QWidget* parent) : QWidget(parent) {
      setFixedSize(24, 24);
      setAttribute(Qt::WA_TransparentForMouseEvents);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      paintIcon(p, QRectF(rect()), SongSetGlyphs::trash, 20, colors(this).destructive);
    }
  };

  void step(int delta) {
    if (choice_->shift(delta)) render();
  }

  void closeModalSheet() {
    if (auto* route = ModalRoute::of(this)) route->close(std::any());
  }

  void render() {
    if (!stepper_) return;
    stepper_->value->setText(choice_->key().value_or(QString()));
    const auto arrangement = keySheetPresent(choice_->item.arrangementKey);
    foot_->setText(arrangement ? songSetOriginLine(*arrangement, choice_->offset, this) : QString());
    reset_->setVisible(choice_->offset != 0);
  }

  KeyChoicePtr choice_;
  KeyStepper* stepper_ = nullptr;
  KitLabel* foot_ = nullptr;
  KitTextButton* reset_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<SongSetItemSheetResult>> showSongSetItemKeySheet(QWidget* context, SongSetItem item,
                                                                           QString setTitle) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  auto choice = std::make_shared<SongSetKeyChoice>(SongSetKeyChoice::forItem(item));
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [choice, setTitle, locale](QWidget* sheet) -> QWidget* {
    return new KeySheetBody(setTitle, choice, locale, sheet);
  };
  QString title = keySheetPresent(item.songTitle).value_or(s.songSetKeyAction());
  ModalRoute* route = openHalvorenSheet(context, std::move(content), std::move(title));
  if (!route) co_return std::nullopt;
  auto closed = route->result();
  co_await closed;
  co_return songSetKeySheetResult(*choice);
}

}  // namespace halvoren
