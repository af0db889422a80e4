// CovenantPage: the frame every screen of the covenant wizard is built in: the kit's app bar (unless the
// screen has none) with its title, line under it and back action; a scrolling content column at most
// 560 px wide; and a footer fixed under the content for the screen's main buttons.
//
//   auto* page = new CovenantPage({.title = campaign.title, .onBack = onBack}, this);
//   page->content()->addWidget(card);
//   page->footer()->addWidget(doneButton);
//
// UI thread only. The screens are rebuilt from the flow's data rather than updated in place.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;

struct CovenantPageOptions {
  bool appBar = true;
  std::optional<QString> title;
  std::optional<QString> subtitle;
  std::function<void()> onBack;
  // The content sits in the middle of the page's height instead of at its top.
  bool centred = false;
};

class CovenantPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 560;

  explicit CovenantPage(CovenantPageOptions options, QWidget* parent = nullptr);

  QVBoxLayout* content() const { return content_; }
  QVBoxLayout* footer();
  AuthTopBar* topBar() const { return topBar_; }
  QScrollArea* scrollArea() const { return area_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AuthTopBar* topBar_ = nullptr;
  QScrollArea* area_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* footerHost_ = nullptr;
  QVBoxLayout* footer_ = nullptr;
};

}  // namespace halvoren
