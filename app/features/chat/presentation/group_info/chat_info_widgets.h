// Small views that the group and channel information screens, their sheets and lists share: a glyph in a
// palette colour, a section caption, a centred spinner or message with an optional Retry button, and a
// holder that lets a self-padded bar overhang the column so that it lines up with the cards.
//
//   row->setLeading(new InfoGlyph(kLinkGlyph, [](const QWidget* w) { return colors(w).accent; }));
//   column->addWidget(infoCaption(strings.inviteSheetActiveLinks(), this));
//   stack->addWidget(infoMessage(strings.groupInfoLoadFailed(), retryLabel, [this] { retry(); }, this));
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;

class InfoGlyph : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;
  InfoGlyph(char32_t glyph, ColorOf color, double size = 22, QWidget* parent = nullptr);
  void setGlyph(char32_t glyph);
  char32_t glyph() const { return glyph_; }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  ColorOf color_;
  double size_;
};

// Holds one child `overhang` px wider than itself on each side, so that a kit bar that pads its own sides
// (the segmented tab bar) lines up with the cards of the column it sits in.
class InfoOverhang : public QWidget {
  Q_OBJECT

 public:
  InfoOverhang(QWidget* child, int overhang, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
  int overhang_;
};

// A caption above a card: footnote text in the secondary colour, indented to the card's text.
KitLabel* infoCaption(const QString& text, QWidget* parent, bool upperCase = false);
// A centred spinner keyed `key`.
QWidget* infoSpinner(const QString& key, QWidget* parent);
// A centred message keyed `key`; with a retry label and callback, a "Retry" button 12 below it, keyed
// key + "-retry".
QWidget* infoMessage(const QString& text, const QString& key, const QString& retryLabel,
                     std::function<void()> onRetry, QWidget* parent);
// A text that wraps, in `style`-like body or footnote sizes.
KitLabel* infoText(const QString& text, bool secondary, QWidget* parent);

}  // namespace halvoren
