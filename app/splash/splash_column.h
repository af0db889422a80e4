// SplashColumn: the animated column of the splash: the 280 px mark, the brand title and the motto, drawn for
// one splash progress p. Only this column repaints on each animation tick.
//
//   auto* column = new SplashColumn(this);
//   column->setProgress(0.8);          // title fading in
//
// The title fades in and rises 8 px between p = 0.7 and 0.865; the motto (at most 95 % opaque) fades in and
// rises 6 px between p = 0.754 and 0.919. UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class SplashColumn : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMarkSize = 280;

  explicit SplashColumn(QWidget* parent = nullptr);

  void setProgress(double p);
  double progress() const { return p_; }

  // Opacity and downward offset of the title and the motto at progress p.
  struct TextReveal {
    double opacity;
    double offset;
  };
  static TextReveal titleReveal(double p);
  static TextReveal mottoReveal(double p);

  QSize sizeHint() const override;

  // The column's height: the mark, the gaps and the two lines of text. Needs the texts' faces but shapes no
  // text, so a column laid out across its parent's width (its texts centre themselves) shapes nothing before
  // the title fades in.
  int columnHeight() const;

  // Loads the faces of the title and the motto at the default text scale, one load each, so that the first
  // splash finds them in the font cache. Start-up runs them while its boot legs run on other threads. Need the
  // bundled fonts in.
  static QList<std::function<void()>> faceLoads();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  double p_ = 0;
};

}  // namespace halvoren
