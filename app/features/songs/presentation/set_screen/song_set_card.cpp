// SongSetScreen: the card of the set's entries: a row per song (its ordinal, opening it in the viewer, its key
// sheet) and per break, with their remove and drag actions for whoever may edit the set. The rest of the screen
// is in song_set_screen.cpp.
#include "app/core/theme/theme_lookup.h"
#include "app/features/songs/presentation/set_screen/song_set_screen.h"
#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"
#include "app/features/songs/presentation/set_sheets/row_actions/song_set_row_actions.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_row.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSongSetGroupTag = u"song-set-items"_s;
constexpr int kSongSetCardRadius = 26;

// The one rounded card the entry rows make together, with the dividers under song rows.
class SongSetCard : public QWidget {
 public:
  explicit SongSetCard(QWidget* parent) : QWidget(parent) {}
  QList<int> dividerYs;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitPalette k = kitColors(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kSongSetCardRadius, kSongSetCardRadius);
    p.fillPath(path, k.bgGroupedSecondary);
    p.setPen(QPen(k.fillSecondary, 1));
    for (int y : dividerYs) p.drawLine(QPointF(40, y + 0.5), QPointF(width(), y + 0.5));
  }
};

}  // namespace

QWidget* SongSetScreen::buildCard(const SongSet& set, const QList<SongSetItem>& entries) {
  auto* card = new SongSetCard(listContentParent_);
  card->setObjectName(u"song-set-card"_s);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rows_.clear();
  const QHash<qint64, int> ordinals = songSetOrdinals(entries);
  for (int i = 0; i < entries.size(); ++i) {
    const SongSetItem& entry = entries[i];
    QWidget* row = entry.isSong() ? buildSongRow(set, entry, ordinals.value(entry.id), i, card)
                                  : buildBreakRow(set, entry, i, card);
    row->setProperty("entryId", entry.id);
    row->setProperty("isSong", entry.isSong());
    layout->addWidget(row);
    rows_.append(row);
  }
  card_ = card;
  cardLayout_ = layout;
  // Dividers under song rows that are not the last; placed once the card is laid out.
  QPointer<SongSetCard> weakCard(card);
  QMetaObject::invokeMethod(
      card,
      [weakCard, this] {
        if (!weakCard || weakCard.data() != card_) return;
        weakCard->dividerYs.clear();
        for (int i = 0; i + 1 < rows_.size(); ++i) {
          if (rows_[i]->property("isSong").toBool())
            weakCard->dividerYs.append(rows_[i]->geometry().bottom());
        }
        weakCard->update();
      },
      Qt::QueuedConnection);
  return card;
}

QWidget* SongSetScreen::buildSongRow(const SongSet& set, const SongSetItem& entry, int ordinal, int index,
                                     QWidget* card) {
  const bool canEdit = songSetEditable(set);
  QPointer<SongSetScreen> self(this);
  SongSetItemRowOptions options;
  options.ordinal = ordinal;
  if (canOpenSongSetItem(entry)) {
    const qint64 id = entry.id;
    options.onOpen = [self, id] {
      if (self) self->openViewer(id);
    };
  }
  if (canEdit) {
    options.onKey = [self, set, entry] {
      if (self) foundation::spawn(self->actions().openItemSheet(self.data(), set, entry), kSongSetArea);
    };
    options.onRemove = [self, entry] {
      if (self) foundation::spawn(self->actions().removeItem(self.data(), self->setId_, entry), kSongSetArea);
    };
    options.dragIndex = index;
  }
  options.groupTag = kSongSetGroupTag;
  auto* row = new SongSetItemRow(entry, options, card);
  connectDragHandle(row->dragHandle());
  return row;
}

// A break (its caption edits it) or a row of a kind this client does not know (a tap offers to remove it).
QWidget* SongSetScreen::buildBreakRow(const SongSet& set, const SongSetItem& entry, int index,
                                      QWidget* card) {
  const bool canEdit = songSetEditable(set);
  QPointer<SongSetScreen> self(this);
  SongSetBreakRowOptions options;
  if (canEdit) {
    if (entry.isBreak()) {
      options.onCaption = [self, entry] {
        if (self)
          foundation::spawn(self->actions().editBreak(self.data(), self->setId_, entry), kSongSetArea);
      };
      options.onTap = options.onCaption;
    } else {
      options.onTap = [self, entry] {
        if (self)
          foundation::spawn(self->actions().confirmRemoveUnknownRow(self.data(), self->setId_, entry),
                            kSongSetArea);
      };
    }
    options.onRemove = [self, entry] {
      if (self) foundation::spawn(self->actions().removeItem(self.data(), self->setId_, entry), kSongSetArea);
    };
    options.dragIndex = index;
  }
  options.groupTag = kSongSetGroupTag;
  auto* row = new SongSetBreakRow(entry, options, card);
  connectDragHandle(row->dragHandle());
  return row;
}

void SongSetScreen::connectDragHandle(SongSetDragHandle* handle) {
  if (!handle) return;
  connect(handle, &SongSetDragHandle::dragStarted, this, &SongSetScreen::dragStarted);
  connect(handle, &SongSetDragHandle::dragMoved, this, &SongSetScreen::dragMoved);
  connect(handle, &SongSetDragHandle::dragEnded, this, &SongSetScreen::dragEnded);
}

}  // namespace halvoren
