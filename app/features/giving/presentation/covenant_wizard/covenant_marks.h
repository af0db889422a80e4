// The small painted pieces of the covenant wizard's screens: the progress bars of a campaign's items, the
// round step number, a scripture reference chip, the confirmed indicator of an agreed item and the surface
// card the screens stack their contents in.
//
//   auto* bars = new CovenantProgressSegments(items, index, this);
//   auto* card = new CovenantCard(this);
//   card->layout()->addWidget(new CovenantStepNumberBadge(index + 1, card));
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

// The colour a progress bar takes for an item's answer: accent when agreed, warning for a pending question,
// else the separator colour.
enum class CovenantSegmentTone { agreed, asked, open };
CovenantSegmentTone covenantSegmentTone(const CommitmentItem& item);

// One bar per item, of equal width, 4 px high, 6 px apart; the current one is outlined.
class CovenantProgressSegments : public QWidget {
  Q_OBJECT

 public:
  CovenantProgressSegments(const QList<CommitmentItem>& items, int currentIndex, QWidget* parent = nullptr);

  QList<CovenantSegmentTone> tones() const { return tones_; }
  int currentIndex() const { return current_; }
  QSize sizeHint() const override { return QSize(200, 6); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<CovenantSegmentTone> tones_;
  int current_;
};

// A 28 px accent circle with the number in white.
class CovenantStepNumberBadge : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantStepNumberBadge(int number, QWidget* parent = nullptr);
  int number() const { return number_; }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int number_;
};

// A scripture reference in the accent colour on a faint accent pill.
class CovenantScriptureChip : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantScriptureChip(QString reference, QWidget* parent = nullptr);
  QString reference() const { return reference_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString reference_;
};

// A check and "Confirmed", centred, in the success colour (key "covenant-item-confirmed").
class CovenantConfirmedIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantConfirmedIndicator(QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override { return QSize(200, 44); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString text_;
};

// The scripture chips of a reference list, wrapped in rows 6 px apart.
class CovenantChipWrap : public QWidget {
  Q_OBJECT

 public:
  CovenantChipWrap(const QStringList& references, QWidget* parent = nullptr);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int place(int width, bool apply) const;
  QList<CovenantScriptureChip*> chips_;
};

// A surface card that stacks its contents at full width, 16 px inside its edges.
class CovenantCard : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantCard(QWidget* parent = nullptr, int spacing = 12);
  QVBoxLayout* column() const { return column_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* column_;
};

// A thin separator line across its width.
class CovenantHairline : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantHairline(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(40, 1); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
