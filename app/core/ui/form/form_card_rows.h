// FormCardRows: the rows of one form card for VirtualListView, painted without a widget per row — what a
// HalvorenFormCard of HalvorenFormRows shows, for lists that can be long (the forms hub, My questions). The
// card has rounded ends and a hairline between rows (from `dividerIndent`); a row shows an optional leading
// tile or picture, a title (two lines at most), a line under it and an optional status chip — under the texts,
// or at the row's end — with the chevron at the end. The selected row (the pane's two-pane layout; its tint fades in and
// out as the selection moves, PaneSelectionTint) and the row of the keyboard focus are tinted. After the card, rows of a given height hold what the screen places over them (the
// spinner of the next page, a button).
//
//   FormCardRows rows;
//   rows.setRows({{.key = u"available-form-7"_s, .title = u"Camp"_s, .chip = registered}},
//                {{.key = u"forms-mine-loading-more"_s, .height = 48}});
//   list->setModel(&rows);
//
// A leading picture is a server thumbnail (an event's logo), loaded once through the window's AvatarImages
// by the rows' RowPictures and never decoded here: the screen names where a source's thumbnail is:
//
//   rows.setPictures(96, eventLogoRowThumb);
//   rows.setRows({{.key = u"event-row-3"_s, .title = u"Retreat"_s, .picture = {{.source = logoKey}}}});
//
// The screen gives the texts (and the tile's colours) in the view's language and theme; a row whose look did
// not change keeps its measured height. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <memory>
#include <optional>

namespace halvoren {

class FormCardRows : public ListRowModel {
  Q_OBJECT

 public:
  // The coloured rounded square that leads a row (SettingsIconTile's look).
  struct Tile {
    char32_t icon = 0;
    QColor fill;
    QColor ink;
    int size = 30;
    bool operator==(const Tile&) const = default;
  };
  // A picture in a rounded square that leads a row, cropped to cover it; the square stays empty until the
  // picture has come (and when it cannot).
  struct Picture {
    QString source;  // what setPictures' rule turns into a thumbnail
    int size = 40;
    double radius = 10;
    bool operator==(const Picture&) const = default;
  };
  struct Row {
    QString key;
    QString title;
    QFont::Weight titleWeight = QFont::Normal;
    std::optional<QColor> titleInk;  // the primary label colour if none
    QString detail;                  // under the title; empty for none
    int detailLines = 2;
    std::optional<QColor> detailInk;  // the secondary label colour if none
    double lineGap = 2;
    std::optional<Tile> tile;
    std::optional<Picture> picture;  // when there is no tile
    QString chip;                    // empty for none
    StatusChipTone chipTone = StatusChipTone::accent;
    bool chipAtEnd = false;  // at the row's end rather than under the texts
    bool selected = false;
    bool operator==(const Row&) const = default;
  };
  // A row after the card that paints nothing: the screen places a widget over it (ListRowOverlay).
  struct Footer {
    QString key;
    double height = 0;
    bool operator==(const Footer&) const = default;
  };

  using ListRowModel::ListRowModel;

  // The card's rows, then the footers. Rows that kept their place and look are not announced again; other
  // keys reset the model.
  void setRows(QList<Row> rows, QList<Footer> footers = {});
  const QList<Row>& rows() const { return rows_; }
  const Row* rowOfKey(const QString& key) const;
  bool isCardRow(int index) const { return index < rows_.size(); }
  void setFocusKey(const QString& key);
  const QString& focusKey() const { return focusKey_; }
  // Where the hairlines between rows start (HalvorenFormCard::setDividerIndent).
  void setDividerIndent(double indent) { dividerIndent_ = indent; }
  // How the rows' pictures are loaded: the server thumbnail of `thumbSize` pixels that `thumbOf` names for a
  // source. Without it rows leave their pictures' squares empty.
  void setPictures(int thumbSize, RowThumbOf thumbOf);

  int rowCount() const override { return int(rows_.size() + footers_.size()); }
  QString rowKey(int index) const override;
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  // A card row is read as shown: its title, the line under it and its chip; a footer as nothing (the widget
  // over it is read).
  QString accessibleText(int index, double width, const QWidget* view) const override;
  QString accessibleFocusKey() const override { return focusKey_; }

 private:
  QList<Row> rows_;
  QList<Footer> footers_;
  QHash<QString, int> indexByKey_;
  QHash<QString, quint64> versions_;
  quint64 nextVersion_ = 1;
  QString focusKey_;
  double dividerIndent_ = 0;
  std::unique_ptr<RowPictures> pictures_;
  PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

}  // namespace halvoren
