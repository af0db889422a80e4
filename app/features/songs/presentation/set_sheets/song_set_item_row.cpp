#include "app/features/songs/presentation/set_sheets/song_set_item_row.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"
#include "app/features/songs/presentation/set_sheets/song_set_row_body.h"
#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString itemRowText(const std::optional<QString>& text) { return text.value_or(QString()); }

QColor itemRowAccentTint(const QWidget* w) {
  QColor c = colors(w).accent;
  c.setAlphaF(0.12);
  return c;
}

// The entry's number, centred in a narrow column in the tertiary colour.
class ItemRowPositionLabel : public QWidget {
 public:
  ItemRowPositionLabel(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setObjectName(u"song-set-position"_s);
    setFixedWidth(20);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QSize sizeHint() const override { return {20, 24}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont font = kitFont(this, TextStyles::footnoteMedium);
    p.setFont(font);
    p.setPen(kitColors(this).labelTertiary);
    p.drawText(QRectF(rect()), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

}  // namespace

SongSetItemTitle::SongSetItemTitle(const SongSetItem& item, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  const bool available = item.available;
  title_ = new KitLabel(
      available ? itemRowText(item.songTitle) : s.songSetSongUnavailable(), TextStyles::headline,
      available ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelPrimary; })
                : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; }),
      this);
  title_->setObjectName(u"song-set-item-title"_s);
  column->addWidget(title_);
  QString sub;
  KitLabel::ColorOf tone = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  if (!available) {
    sub = s.songSetSongRemovedNote();
  } else if (const auto offset = keyOffsetSemitones(item)) {
    sub = songSetOriginLine(itemRowText(item.arrangementKey), *offset, parent ? parent : this);
    tone = [](const QWidget* w) { return colors(w).accent; };
    origin_ = true;
  } else {
    sub = itemRowText(item.songAuthors);
  }
  if (!sub.isEmpty()) {
    subtitle_ = new KitLabel(sub, TextStyles::footnote, tone, this);
    subtitle_->setObjectName(u"song-set-item-subtitle"_s);
    column->addWidget(subtitle_);
  }
}

QString SongSetItemTitle::title() const { return title_->text(); }
QString SongSetItemTitle::subtitle() const { return subtitle_ ? subtitle_->text() : QString(); }

SongSetKeyPill::SongSetKeyPill(const SongSetItem& item, QWidget* parent)
    : QWidget(parent), text_(textOf(item)), tinted_(keyChanged(item)) {
  setObjectName(u"song-set-key-pill-"_s + QString::number(item.id));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The painted key is what a screen reader says; the dash of an entry without a key says nothing.
  const bool keyed = (item.songKey && !item.songKey->trimmed().isEmpty()) ||
                     (item.arrangementKey && !item.arrangementKey->trimmed().isEmpty());
  if (keyed) setAccessibleName(text_);
}

QString SongSetKeyPill::textOf(const SongSetItem& item) {
  if (item.songKey && !item.songKey->trimmed().isEmpty()) return *item.songKey;
  if (item.arrangementKey && !item.arrangementKey->trimmed().isEmpty()) return *item.arrangementKey;
  return QStringLiteral("—");
}

QSize SongSetKeyPill::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::footnoteMedium);
  const QFontMetricsF m(font);
  return {int(std::ceil(std::max(m.horizontalAdvance(text_) + 16, 32.0))), int(std::ceil(m.height() + 8))};
}

void SongSetKeyPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSize hint = sizeHint();
  const QRectF box(width() - hint.width(), (height() - hint.height()) / 2.0, hint.width(), hint.height());
  p.fillPath(roundedRect(box, 6), tinted_ ? itemRowAccentTint(this) : kitColors(this).fillTertiary);
  p.setFont(kitFont(this, TextStyles::footnoteMedium));
  p.setPen(tinted_ ? colors(this).accent : kitColors(this).labelSecondary);
  p.drawText(box, Qt::AlignCenter, text_);
}

SongSetDragHandle::SongSetDragHandle(int index, const QString& label, QWidget* parent)
    : QWidget(parent), index_(index) {
  setFixedSize(44, 44);
  setAccessibleName(label);
  setToolTip(label);
  setCursor(Qt::OpenHandCursor);
  setProperty("songSetNoSwipe", true);
}

void SongSetDragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Near the end edge.
  paintIcon(p, QRectF(width() - 30, 0, 26, height()), SongSetGlyphs::dragHandle, 20,
            kitColors(this).labelTertiary);
}

void SongSetDragHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  setCursor(Qt::ClosedHandCursor);
  emit dragStarted(index_, event->globalPosition());
  event->accept();
}

void SongSetDragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  emit dragMoved(index_, event->globalPosition());
  event->accept();
}

void SongSetDragHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  emit dragEnded(index_, event->globalPosition());
  event->accept();
}

SongSetItemRow::SongSetItemRow(SongSetItem item, SongSetItemRowOptions options, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), options_(std::move(options)) {
  setObjectName(u"song-set-item-"_s + QString::number(item_.id));
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(parent ? parent : this);
  formRow_ = new HalvorenFormRow(QString(), this);
  formRow_->setLeading(new ItemRowPositionLabel(positionText(), formRow_));
  title_ = new SongSetItemTitle(item_, formRow_);
  formRow_->setTitleWidget(title_);
  pill_ = new SongSetKeyPill(item_, formRow_);
  formRow_->setValueWidget(pill_);
  formRow_->setChevron(showsChevron());
  if (options_.onOpen) formRow_->setOnTap(options_.onOpen);
  if (options_.onKey) formRow_->setOnLongPress(options_.onKey);
  if (options_.dragIndex) {
    handle_ = new SongSetDragHandle(*options_.dragIndex, s.songSetMoveSong(), this);
    handle_->setObjectName(u"song-set-drag-"_s + QString::number(item_.id));
  }
  auto* body = new SongSetRowBody(formRow_, handle_, this);
  QList<SongSetSwipeAction> actions;
  if (options_.onKey) {
    actions.append({SongSetGlyphs::key, s.songSetKeyAction(),
                    [](const QWidget* w) { return colors(w).accent; }, options_.onKey});
  }
  if (options_.onRemove) {
    actions.append({SongSetGlyphs::trash, s.songSetRemoveFromSet(),
                    [](const QWidget* w) { return colors(w).destructive; }, options_.onRemove});
  }
  slidable_ = mountSongSetRow(this, body, std::move(actions), item_.id, options_.groupTag);
}

QString SongSetItemRow::positionText() const {
  return QString::number(options_.ordinal.value_or(item_.position));
}

bool SongSetItemRow::showsChevron() const { return options_.onOpen && !options_.dragIndex; }

}  // namespace halvoren
