#include "app/core/ui/overlay/modal_layer.h"

#include "app/core/ui/common/keyboard_home.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

// A window with the rail's Search first, a pane with a title and the opener, and a cover over the window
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
    cover_ = new QWidget(&window_);
    cover_->setGeometry(window_.rect());
    close_ = button(QStringLiteral("viewer-close"), cover_);
    layer_ = new ModalLayer(cover_);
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

}  // namespace
}  // namespace halvoren
