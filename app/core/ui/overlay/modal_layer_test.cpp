#include "app/core/ui/overlay/modal_layer.h"

#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/keyboard_home.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

// What covers the window while a viewer shows: Tab inside it goes round its layer's controls.
class Cover : public QWidget {
 public:
  using QWidget::QWidget;
  ModalLayer* layer = nullptr;

 protected:
  bool focusNextPrevChild(bool next) override {
    return layer && layer->isOpen() ? layer->cycle(next) : QWidget::focusNextPrevChild(next);
  }
};

// A window with the rail's Search first, a pane with a title, the opener and a control after it, and a cover over the window
// (a viewer) with a layer of its own and its Close.
class ModalLayerTest : public ::testing::Test {
 protected:
  ModalLayerTest() {
    window_.resize(400, 500);
    auto* column = new QVBoxLayout(&window_);
    column->addWidget(button(QStringLiteral("rail-search"), &window_));
    pane_ = new QWidget(&window_);
    markKeyboardPane(pane_);
    auto* paneColumn = new QVBoxLayout(pane_);
    paneColumn->addWidget(button(QStringLiteral("pane-title"), pane_));
    opener_ = button(QStringLiteral("avatar"), pane_);
    paneColumn->addWidget(opener_);
    paneColumn->addWidget(button(QStringLiteral("pane-next"), pane_));
    column->addWidget(pane_);
    window_.show();
    QApplication::setActiveWindow(&window_);
    foundation::testing::settleUi();
  }

  static QPushButton* button(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(name, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  }
  // Opens the viewer from the opener, as Return on it does.
  void openViewer() {
    opener_->setFocus(Qt::TabFocusReason);
    auto* cover = new Cover(&window_);
    cover_ = cover;
    cover_->setGeometry(window_.rect());
    close_ = button(QStringLiteral("viewer-close"), cover_);
    layer_ = new ModalLayer(cover_);
    cover->layer = layer_;
    cover_->show();
    layer_->open(close_);
    ASSERT_EQ(QApplication::focusWidget(), close_);
  }
  // Escape: the layer closes and gives the keyboard back, then the viewer hides and goes.
  void closeViewer(const std::function<void()>& meanwhile) {
    layer_->close();
    meanwhile();
    given_ = layer_->giveBack();
    cover_->hide();
    cover_->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    foundation::testing::settleUi();
  }
  static QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
  }

  QWidget window_;
  QWidget* pane_ = nullptr;
  QPushButton* opener_ = nullptr;
  QWidget* cover_ = nullptr;
  QPushButton* close_ = nullptr;
  ModalLayer* layer_ = nullptr;
  bool given_ = false;
};

// The opener is out of sight while the viewer closes (its picture flies back into it): it takes the keyboard
// as it shows again.
TEST_F(ModalLayerTest, AnOpenerOutOfSightForAMomentTakesTheKeyboardAsItShows) {
  openViewer();
  closeViewer([this] { opener_->hide(); });
  EXPECT_TRUE(given_);
  opener_->show();
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), QStringLiteral("avatar"));
}

// The opener went with its part while the viewer was open, and nothing took its name: the pane's first
// control, never the window's first (the rail's Search).
TEST_F(ModalLayerTest, AnOpenerGoneGivesTheKeyboardToItsPanesFirstControl) {
  openViewer();
  closeViewer([this] { delete opener_; });
  EXPECT_TRUE(given_);
  EXPECT_EQ(focused(), QStringLiteral("pane-title"));
}

// Tab from wherever the keyboard is as a viewer has just opened reaches the viewer's first control at once,
// which a reader names: from the viewer's own screen (which takes the keyboard itself to page by the arrows,
// no Tab stop) and from the opener the keyboard was left on outside the layer.
TEST_F(ModalLayerTest, TabFromAFreshlyOpenedViewerLandsOnItsFirstNamedControl) {
  struct Case {
    const char* what;
    std::function<void()> place;
    QString from;
  };
  const Case cases[] = {
      {"the viewer's screen holds the keyboard",
       [this] {
         cover_->setObjectName(QStringLiteral("viewer"));
         cover_->setAccessibleName(QStringLiteral("Photos and videos"));
         cover_->setFocusPolicy(Qt::ClickFocus);
         cover_->setFocus(Qt::OtherFocusReason);
       },
       QStringLiteral("viewer")},
      {"the keyboard left on the opener, outside the layer",
       [this] { opener_->setFocus(Qt::OtherFocusReason); }, QStringLiteral("avatar")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QApplication::setActiveWindow(&window_);
    openViewer();
    auto* save = button(QStringLiteral("viewer-save"), cover_);
    save->move(0, 60);
    save->show();
    c.place();
    foundation::testing::settleUi();
    ASSERT_EQ(focused(), c.from);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window_, Qt::Key_Tab);
    foundation::testing::settleUi();
    EXPECT_EQ(focused(), QStringLiteral("viewer-close"))
        << "the first Tab from " << c.from.toStdString() << " went to " << focused().toStdString()
        << ", not the viewer's first control";
    EXPECT_TRUE(readsAsNamedControl(QApplication::focusWidget()))
        << "the first Tab reached a control a reader does not name";
    closeViewer([] {});
  }
}

}  // namespace
}  // namespace halvoren
