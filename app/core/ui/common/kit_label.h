// KitLabel: a painted text in one kit text style and a palette colour, wrapping up to a line limit and cut
// with an ellipsis. Rows and cards use it for the titles and values they are given as texts.
//
//   auto* title = new KitLabel(u"Language"_s, TextStyles::body, [](const QWidget* w) { return
//   kitColors(w).labelPrimary; }); title->setMaxLines(2);
//
// The label keeps its text laid out between paints and layout passes (a few widths' heights and the lines it
// draws), so a repaint or a relayout of a screen shapes no text again; what it keeps is dropped when the text,
// the line limit, the alignment or the font in force (the theme's text scale) changes.
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/kept_text.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

namespace halvoren {

class KitLabel : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  KitLabel(QString text, TextStyle style, ColorOf color, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  void setMaxLines(int lines);
  void setAlignment(Qt::Alignment alignment);
  void setColor(ColorOf color);
  // A live label (a status line, a match counter) has each change of its text spoken as it happens.
  void setLive(bool live) { live_ = live; }

  // The width of the text on one line.
  int naturalWidth() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  QString accessibleText() const override { return text_; }
  bool accessibleLiveRegion() const override { return live_; }

 signals:
  void textChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct KnownHeight {
    int width = -1;
    int height = 0;
  };
  // The font in force; a font other than the one the kept layouts were made with drops them.
  QFont currentFont() const;
  void dropLayouts() const;

  QString text_;
  TextStyle style_;
  ColorOf color_;
  int maxLines_ = 1;
  bool live_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;

  mutable QFont layoutFont_;
  mutable std::optional<int> naturalWidth_;
  mutable std::array<KnownHeight, 4> heights_;
  mutable std::size_t nextHeight_ = 0;
  // The lines as drawn, laid out again only when what they depend on changes.
  KeptText lines_;
};

// The kit's label colour of the theme in force: labelSecondary for a secondary text, else labelPrimary.
//
//   new KitLabel(hint, TextStyles::footnote, labelColor(/*secondary=*/true), parent);
KitLabel::ColorOf labelColor(bool secondary);

}  // namespace halvoren
