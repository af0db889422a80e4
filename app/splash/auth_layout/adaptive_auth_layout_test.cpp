#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/splash/auth_layout/auth_brand_hero.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// A form of `rows` fixed-height rows, so that its height is known.
QWidget* makeForm(int rows) {
  auto* form = new QWidget;
  form->setObjectName(u"test-form"_s);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < rows; ++i) {
    auto* row = new QWidget(form);
    row->setFixedHeight(50);
    column->addWidget(row);
  }
  return form;
}

class AdaptiveAuthLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loadAppFonts(); }
  AdaptiveAuthLayoutTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~AdaptiveAuthLayoutTest() override {
    layout_.reset();
    clearApplicationTheme();
  }

  AdaptiveAuthLayout* open(QSize size, QWidget* form, AdaptiveAuthLayoutOptions options = {}) {
    layout_ = std::make_unique<AdaptiveAuthLayout>(form, std::move(options));
    layout_->resize(size);
    layout_->show();
    foundation::testing::settleUi();
    return layout_.get();
  }
  // The card's rectangle in the layout's coordinates.
  QRect cardRect() const {
    return QRect(layout_->card()->mapTo(layout_.get(), QPoint()), layout_->card()->size());
  }
  QRect heroRect() const {
    return QRect(layout_->hero()->mapTo(layout_.get(), QPoint()), layout_->hero()->size());
  }

  std::unique_ptr<AdaptiveAuthLayout> layout_;
};

TEST_F(AdaptiveAuthLayoutTest, UsesTheFrameWhenTheShorterSideIsAtLeast600) {
  struct Case {
    QSizeF size;
    bool expected;
  };
  const Case cases[] = {{{1280, 800}, true},  {{600, 600}, true},   {{700, 1000}, true},
                        {{599, 1000}, false}, {{1280, 599}, false}, {{375, 812}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(usesAdaptiveAuthLayout(c.size), c.expected) << c.size.width() << "x" << c.size.height();
}

TEST_F(AdaptiveAuthLayoutTest, LandscapeShowsHeroBesideACentredCardNoWiderThanItsMaximum) {
  for (int maxWidth : {460, 520, 560}) {
    open(QSize(1280, 800), makeForm(4), {.formMaxWidth = maxWidth});
    ASSERT_TRUE(layout_->isLandscape());
    const int split = 1280 * 5 / 11;
    const QRect card = cardRect();
    EXPECT_EQ(card.width(), maxWidth) << "a wide right part gives the card its full maximum";
    EXPECT_GE(card.left(), split + AdaptiveAuthLayout::kCardMargin);
    EXPECT_NEAR(card.center().x(), split + (1280 - split) / 2, 1) << "centred in the right 6/11";
    EXPECT_NEAR(card.center().y(), 400, 1) << "centred vertically";
    EXPECT_EQ(card.height(), 16 + 4 * 50 + 24) << "the card is as tall as its content";
    const QRect hero = heroRect();
    EXPECT_FALSE(layout_->hero()->isCompact());
    EXPECT_LE(hero.right(), split);
    EXPECT_NEAR(hero.center().x(), split / 2, 1);
    EXPECT_NEAR(hero.center().y(), 400, 1);
  }
}

TEST_F(AdaptiveAuthLayoutTest, ANarrowRightPartShrinksTheCardBelowItsMaximum) {
  open(QSize(900, 700), makeForm(2), {.formMaxWidth = 560});
  const int rightPart = 900 - 900 * 5 / 11;
  EXPECT_EQ(cardRect().width(), rightPart - 2 * AdaptiveAuthLayout::kCardMargin);
}

TEST_F(AdaptiveAuthLayoutTest, PortraitShowsTheCompactHeroInTheTopThirtyPercentAndTheCardBelow) {
  open(QSize(700, 1000), makeForm(4));
  ASSERT_FALSE(layout_->isLandscape());
  EXPECT_TRUE(layout_->hero()->isCompact());
  EXPECT_EQ(layout_->hero()->markSide(), 64);
  const QRect hero = heroRect();
  EXPECT_EQ(hero.bottom() + 1, 300) << "the hero sits at the bottom of the top 3/10";
  EXPECT_NEAR(hero.center().x(), 350, 1);
  const QRect card = cardRect();
  EXPECT_EQ(card.top(), 300 + AdaptiveAuthLayout::kCardMargin)
      << "the card starts at the top of the lower 7/10";
  EXPECT_EQ(card.width(), 460);
  EXPECT_NEAR(card.center().x(), 350, 1);

  layout_->resize(1280, 800);
  foundation::testing::settleUi();
  EXPECT_FALSE(layout_->hero()->isCompact()) << "turning the window sideways gives the full hero";
  EXPECT_EQ(layout_->hero()->markSide(), 88);
}

TEST_F(AdaptiveAuthLayoutTest, TheTopRowExistsOnlyWithABackActionOrATrailingControl) {
  struct Case {
    bool back;
    bool trailing;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    int backs = 0;
    AdaptiveAuthLayoutOptions options;
    if (c.back) options.onBack = [&backs] { ++backs; };
    if (c.trailing) {
      options.trailing = new QPushButton(u"Help"_s);
      options.trailing->setObjectName(u"test-trailing"_s);
      options.trailing->setFixedSize(44, 44);
    }
    open(QSize(1280, 800), makeForm(1), std::move(options));
    auto* back = layout_->findChild<TapTarget*>(u"auth-layout-back"_s);
    auto* trailing = layout_->findChild<QWidget*>(u"test-trailing"_s);
    auto* form = layout_->findChild<QWidget*>(u"test-form"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(back != nullptr, c.back);
    EXPECT_EQ(trailing != nullptr, c.trailing);
    if (!c.back && !c.trailing) {
      EXPECT_EQ(form->y(), 16) << "without a top row the form starts at the card's top inset";
    } else {
      EXPECT_GE(form->y(), 16 + 40 + 8) << "the form follows the top row and its gap";
    }
    if (back) {
      back->tap();
      EXPECT_EQ(backs, 1);
      EXPECT_FALSE(back->toolTip().isEmpty());
      EXPECT_LT(back->x(), layout_->card()->width() / 2) << "back on the left";
    }
    if (trailing) {
      EXPECT_GT(trailing->mapTo(layout_->card(), QPoint()).x(), layout_->card()->width() / 2)
          << "trailing on the right";
    }
  }
}

TEST_F(AdaptiveAuthLayoutTest, ATallFormScrollsInsideTheCardWhileTheHeroStays) {
  open(QSize(1280, 800), makeForm(2));
  const QRect heroBefore = heroRect();
  layout_.reset();
  open(QSize(1280, 800), makeForm(30));
  EXPECT_EQ(cardRect().height(), 800 - 2 * AdaptiveAuthLayout::kCardMargin)
      << "the card takes the whole height";
  EXPECT_GT(layout_->scrollArea()->verticalScrollBar()->maximum(), 0) << "the rest of the form scrolls";
  EXPECT_EQ(heroRect(), heroBefore);
}

TEST_F(AdaptiveAuthLayoutTest, TheCardFollowsAFormThatGrows) {
  auto* form = makeForm(2);
  open(QSize(1280, 800), form);
  const int before = cardRect().height();
  auto* extra = new QWidget(form);
  extra->setFixedHeight(50);
  form->layout()->addWidget(extra);
  foundation::testing::settleUi();
  EXPECT_EQ(cardRect().height(), before + 50);
}

TEST_F(AdaptiveAuthLayoutTest, OrbitalMarkHasACentreDotAndEightDotsStartingStraightAbove) {
  const auto dots = AuthBrandHero::orbitalDots(QRectF(0, 0, 88, 88));
  const double r = 44;
  EXPECT_DOUBLE_EQ(dots[0].radius, 0.2 * r);
  EXPECT_EQ(dots[0].centre, QPointF(44, 44));
  EXPECT_NEAR(dots[1].centre.x(), 44, 1e-9);
  EXPECT_NEAR(dots[1].centre.y(), 44 - 0.78 * r, 1e-9) << "the first ring dot is straight above";
  EXPECT_NEAR(dots[3].centre.x(), 44 + 0.78 * r, 1e-9)
      << "the third is to the right: the ring runs clockwise";
  EXPECT_NEAR(dots[3].centre.y(), 44, 1e-9);
  for (std::size_t i = 1; i < dots.size(); ++i) EXPECT_DOUBLE_EQ(dots[i].radius, 0.095 * r);
}

TEST_F(AdaptiveAuthLayoutTest, Screenshot1280x800) {
  auto* form = makeForm(0);
  auto* title = new QLabel(u"Sign in"_s, form);
  form->layout()->addWidget(title);
  form->layout()->addWidget(new QPushButton(u"Continue"_s, form));
  open(QSize(1280, 800), form, {.onBack = [] {}});
  const QImage shot = layout_->grab().toImage();
  EXPECT_EQ(shot.size(), QSize(1280, 800));
  shot.save(QCoreApplication::applicationDirPath() + u"/adaptive_auth_layout_1280x800.png"_s);
  const QColor corner(shot.pixel(2, 798));
  EXPECT_LE(std::abs(corner.red() - 0x0A) + std::abs(corner.green() - 0x0A) + std::abs(corner.blue() - 0x28),
            3)
      << "the bottom corner is (nearly) the night colour: " << corner.name().toStdString();
}

}  // namespace
}  // namespace halvoren
