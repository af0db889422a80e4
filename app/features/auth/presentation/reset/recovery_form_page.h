// RecoveryFormPage: the page of the recovery and registration screens on phone-sized windows: the floating
// HalvorenAppBar over a vertical scroll view whose content column is centred and at most `maxWidth` wide,
// starting below the bar. Screens put their widgets into body().
//
//   auto* page = new RecoveryFormPage(480, this);
//   page->appBar()->topBar()->setOnBack([this] { back(); });
//   page->body()->addWidget(title);
//
// The page paints the palette's page background. UI thread only; owns its children.
#pragma once

#include <QtWidgets/QWidget>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;

class RecoveryFormPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSideInset = 16;
  static constexpr int kBarHeight = 54;
  static constexpr int kTopGap = 24;

  explicit RecoveryFormPage(int maxWidth = 480, QWidget* parent = nullptr);

  HalvorenAppBar* appBar() const { return bar_; }
  QVBoxLayout* body() const { return body_; }
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scroll_;
  QVBoxLayout* body_;
  HalvorenAppBar* bar_;
};

}  // namespace halvoren
