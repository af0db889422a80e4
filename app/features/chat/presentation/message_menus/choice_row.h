// ChoiceRow: a full-width tappable row of a chooser: an optional leading glyph, a title and an optional
// subtitle below it. The report reasons, the pin scope rows and the unpin-all rows are ChoiceRows.
//
//   auto* row = new ChoiceRow(u"Pin for everyone"_s, u"Everyone in the chat will see it"_s, this);
//   row->setOnTap([this] { close(PinScope::all); });
//   row->setIcon(MessageMenuGlyphs::report);
//   row->setTitleColor([](const QWidget* w) { return colors(w).destructive; });
//
// At least 52 px high. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QColor>

#include <functional>
#include <optional>

namespace halvoren {

class ChoiceRow : public TapTarget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  ChoiceRow(QString title, QString subtitle = {}, QWidget* parent = nullptr);

  void setIcon(std::optional<char32_t> icon) { icon_ = icon; }
  void setTitleColor(ColorOf color) { titleColor_ = std::move(color); }
  void setCentered(bool centered) { centered_ = centered; }
  const QString& title() const { return title_; }
  const QString& subtitle() const { return subtitle_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double textLeft() const;

  QString title_;
  QString subtitle_;
  std::optional<char32_t> icon_;
  ColorOf titleColor_;
  bool centered_ = false;
};

// ChoiceList: rows one above the other with hairlines between them, and `bottomSpace` below the last.
class ChoiceList : public QWidget {
  Q_OBJECT

 public:
  explicit ChoiceList(QList<ChoiceRow*> rows, int bottomSpace = 0, QWidget* parent = nullptr);
  QList<ChoiceRow*> rows() const { return rows_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(360, heightForWidth(360)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<ChoiceRow*> rows_;
  int bottomSpace_;
};

}  // namespace halvoren
