// The two small controls of the songs filter sheet.
//
// SongsScopeRow: a full-width row with the label and, while selected, a bold check glyph in the link colour
// (spoken as the row's label); used for "All songs", "Active in my church" and "With chords only".
// SongsThemeChip: a pill with the label in small text, filled with the link colour and white text while
// selected, a neutral fill and primary text otherwise; used for the languages and the themes.
//
//   auto* row = new SongsScopeRow(u"All songs"_s, this);
//   row->setSelected(view.scope == SongsScope::all);
//   row->setOnTap([this] { choose(SongsScope::all); });
//
// Without a callback a control is disabled. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class SongsScopeRow : public QWidget {
  Q_OBJECT

 public:
  explicit SongsScopeRow(QString label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void setOnTap(std::function<void()> onTap);
  QString label() const { return label_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString label_;
  bool selected_ = false;
  std::function<void()> onTap_;
};

class SongsThemeChip : public QWidget {
  Q_OBJECT

 public:
  explicit SongsThemeChip(QString label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void setOnTap(std::function<void()> onTap);
  QString label() const { return label_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString label_;
  bool selected_ = false;
  std::function<void()> onTap_;
};

}  // namespace halvoren
