// AuthTopBar: the 54 px row of a top bar: a centred title (and subtitle), a back button and/or a leading
// glass button at the start, and an end slot with an icon button and/or a trailing view. The title keeps
// clear of the end slot on both sides so it stays centred.
//
//   auto* bar = new AuthTopBar(this);
//   bar->setTitle(u"Profile"_s);
//   bar->setOnBack([this] { router.pop(); });
//   bar->setEndIconButton(new AuthTopBarIconButton(Icons::copy, u"Copy"_s));
//
// UI thread only. Owns the buttons and views it is given.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class AuthTopBarIconButton;
class GlassIconButton;
class TopBarBackButton;

// The inset of the title from each side with `endItems` items in the end slot (at least one counts):
// n × 44 + 16 + (n − 1) × 8, so 60 with none or one, 112 with two.
double authTopBarTitleInset(int endItems);

class AuthTopBar : public QWidget {
  Q_OBJECT

 public:
  explicit AuthTopBar(QWidget* parent = nullptr);

  void setTitle(std::optional<QString> title);
  void setSubtitle(std::optional<QString> subtitle);
  void setOnBack(std::function<void()> onBack);
  void setLeadingGlassButton(GlassIconButton* button);
  void setTrailing(QWidget* trailing);
  void setEndIconButton(AuthTopBarIconButton* button);

  double titleInset() const;
  TopBarBackButton* backButton() const { return back_; }

  QSize sizeHint() const override { return QSize(375, 54); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  void adopt(QWidget*& slot, QWidget* widget);

  std::optional<QString> title_;
  std::optional<QString> subtitle_;
  TopBarBackButton* back_ = nullptr;
  QWidget* leading_ = nullptr;
  QWidget* trailing_ = nullptr;
  QWidget* endButton_ = nullptr;
};

}  // namespace halvoren
