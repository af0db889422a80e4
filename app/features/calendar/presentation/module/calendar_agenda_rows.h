// CalendarAgendaRows: the upcoming list of the calendar's List view for VirtualListView, painted without a
// widget per row: for each day its caption (upper-cased) and a card of its occurrences' tiles (AgendaTileFace:
// dot, time column, title, calendar, chevron), the highlighted tile tinted and the tile of the keyboard focus
// shaded; after the days, the footer's note and the row that the screen's "Show more" button stands over.
//
//   CalendarAgendaRows rows;
//   rows.setRows({{.day = today, .caption = u"THURSDAY, JANUARY 1"_s,
//                  .tiles = {{.key = u"agenda-event-s1"_s, .occurrence = o, .face = face}}}},
//                {.note = u"Shown through April 1, 2026"_s, .buttonHeight = 50});
//   list->setModel(&rows);
//
// The rows stand in a column at most 720 px wide, centred. Keys: a day's caption "calendar-day-<yyyy-MM-dd>",
// a tile the one it is given, the note "calendar-upcoming-scanned-through", the button's row
// "calendar-upcoming-load-more". The screen gives the texts in the view's language. UI thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

namespace halvoren {

class CalendarAgendaRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kMaxWidth = 720;

  struct Tile {
    QString key;
    CalendarOccurrence occurrence;
    AgendaTileFace face;
    bool highlighted = false;
    bool operator==(const Tile&) const = default;
  };
  struct Day {
    QDate day;
    QString caption;  // as shown
    QList<Tile> tiles;
    bool operator==(const Day&) const = default;
  };
  struct Footer {
    QString note;
    // The height of the button under the note; 0 for none.
    double buttonHeight = 0;
    bool operator==(const Footer&) const = default;
  };

  static QString captionKeyOf(QDate day) {
    return QStringLiteral("calendar-day-") + day.toString(Qt::ISODate);
  }
  static QString noteKey() { return QStringLiteral("calendar-upcoming-scanned-through"); }
  static QString buttonKey() { return QStringLiteral("calendar-upcoming-load-more"); }

  using ListRowModel::ListRowModel;

  // The days in order, then the footer. Rows that kept their place and look are not announced again; other
  // keys reset the model.
  void setRows(const QList<Day>& days, const Footer& footer);
  const Tile* tileOfKey(const QString& key) const;
  bool isTile(int index) const { return rows_[index].kind == Kind::tile; }
  void setFocusKey(const QString& key);
  const QString& focusKey() const { return focusKey_; }

  int rowCount() const override { return int(rows_.size()); }
  QString rowKey(int index) const override { return rows_[index].key; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override { return rows_[index].version; }
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  // A tile is read as shown (start, end, title, calendar), a day's caption and the note as their text, the
  // caption as a heading.
  QString accessibleText(int index, double width, const QWidget* view) const override;
  bool isAccessibleHeading(int index) const override { return rows_[index].kind == Kind::caption; }
  QString accessibleFocusKey() const override { return focusKey_; }

 private:
  enum class Kind { caption, tile, note, button };
  struct Entry {
    Kind kind = Kind::tile;
    QString key;
    QString text;              // a caption's or the note's
    std::optional<Tile> tile;  // a tile's
    bool first = false;        // the first caption of the list, or the first tile of its card
    bool last = false;         // the last tile of its card
    double buttonHeight = 0;
    quint64 version = 0;
    bool operator==(const Entry& other) const {
      return kind == other.kind && key == other.key && text == other.text && tile == other.tile &&
             first == other.first && last == other.last && buttonHeight == other.buttonHeight;
    }
  };

  void paintTile(const Entry& entry, QPainter& p, const QRectF& box, const QWidget* view) const;

  QList<Entry> rows_;
  QHash<QString, int> indexByKey_;
  quint64 nextVersion_ = 1;
  QString focusKey_;
};

}  // namespace halvoren
