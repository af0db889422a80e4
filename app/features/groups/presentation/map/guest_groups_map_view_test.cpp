// The groups map view: what it shows for cards with and without positions, its first camera, when a new
// viewer position moves the camera, the viewer's own pins and the sheet a pin opens.
#include "app/features/groups/presentation/map/guest_groups_map_view.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/map/map_view.h"
#include "app/features/groups/presentation/map/group_map_markers.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::GroupPublicCard placed(qint64 id, std::optional<double> lat, std::optional<double> lng) {
  api::GroupPublicCard c;
  c.id = id;
  c.name = u"Group "_s + QString::number(id);
  c.latitude = lat;
  c.longitude = lng;
  return c;
}

QList<qint64> markerIds(const MapView* map) {
  QList<qint64> ids;
  for (const MapMarker& m : map->markers()) ids.append(m.id);
  return ids;
}

class GuestGroupsMapViewTest : public ::testing::Test {
 protected:
  GuestGroupsMapViewTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~GuestGroupsMapViewTest() override {
    window_.reset();
    settle();
    clearApplicationTheme();
  }
  GuestGroupsMapView* open(QList<api::GroupPublicCard> cards, std::optional<GeoPoint> viewer = std::nullopt,
                           int topInset = 0, GuestGroupsMapView::IsMine isMine = {},
                           const char* language = "en") {
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QString::fromLatin1(language)));
    window_->resize(400, 600);
    view_ = new GuestGroupsMapView(
        container_, std::move(cards), [this](const api::GroupPublicCard& c) { opened_.append(c.id); },
        std::move(isMine), viewer, topInset, window_.get());
    view_->setGeometry(0, 0, 400, 600);
    window_->show();
    settle();
    return view_;
  }
  static void settle() {
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Whether a point lies inside the view with at least `margins` to every edge (a pixel of slack).
  bool inside(GeoPoint p, QMargins margins) const {
    const QPointF s = view_->map()->screenPointOf(p);
    const QRectF box =
        QRectF(view_->map()->rect())
            .adjusted(margins.left() - 1, margins.top() - 1, -margins.right() + 1, -margins.bottom() + 1);
    return box.contains(s);
  }

  foundation::ProviderContainer container_;
  std::unique_ptr<QWidget> window_;
  GuestGroupsMapView* view_ = nullptr;
  QList<qint64> opened_;
};

TEST_F(GuestGroupsMapViewTest, WithoutAMappableCardOnlyTheEmptyTextShows) {
  open({placed(1, std::nullopt, 37.6), placed(2, 95.0, 37.6)});
  EXPECT_EQ(view_->map(), nullptr);
  auto* empty = window_->findChild<QWidget*>(u"guest-groups-map-empty"_s);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisibleTo(window_.get()));

  view_->setGroups({placed(1, std::nullopt, 37.6), placed(3, 55.75, 37.62), placed(4, 55.70, 37.50)});
  settle();
  ASSERT_NE(view_->map(), nullptr);
  EXPECT_EQ(view_->map()->objectName(), u"guest-groups-map"_s);
  EXPECT_FALSE(empty->isVisibleTo(window_.get()));
  EXPECT_EQ(markerIds(view_->map()), (QList<qint64>{3, 4})) << "cards without a position stay off the map";
}

TEST_F(GuestGroupsMapViewTest, FirstCameraCentresOnePlaceAndFitsSeveralBelowTheTopInset) {
  const struct {
    const char* name;
    QList<api::GroupPublicCard> cards;
  } onePlace[] = {
      {"one group", {placed(1, 55.75, 37.62)}},
      {"two groups at one address", {placed(1, 55.75, 37.62), placed(2, 55.75, 37.62)}},
  };
  for (const auto& c : onePlace) {
    open(c.cards);
    EXPECT_EQ(view_->map()->camera(), (MapCamera{{55.75, 37.62}, 14})) << c.name;
  }

  const GeoPoint south{55.60, 37.40};
  const GeoPoint north{55.90, 37.80};
  open({placed(1, south.latitude, south.longitude), placed(2, north.latitude, north.longitude)}, std::nullopt,
       100);
  EXPECT_LE(view_->map()->camera().zoom, 16);
  EXPECT_TRUE(inside(south, QMargins(48, 148, 48, 48)));
  EXPECT_TRUE(inside(north, QMargins(48, 148, 48, 48))) << "the top inset is kept clear";

  // Two groups a street apart are not shown closer than zoom 16.
  open({placed(1, 55.7500, 37.6200), placed(2, 55.7501, 37.6201)});
  EXPECT_EQ(view_->map()->camera().zoom, 16);
}

TEST_F(GuestGroupsMapViewTest, ANewViewerPositionRefitsAfterTheFrameAndTheSameOneDoesNot) {
  const QList<api::GroupPublicCard> cards{placed(1, 55.70, 37.60), placed(2, 55.72, 37.62)};
  open(cards);
  const MapCamera panned{{50.0, 30.0}, 10};
  view_->map()->setCamera(panned);

  view_->setGroups({placed(1, 55.70, 37.60), placed(3, 55.74, 37.64)});
  settle();
  EXPECT_EQ(view_->map()->camera(), panned) << "new groups alone leave the camera";

  const GeoPoint viewer{55.80, 37.75};
  view_->setViewer(viewer);
  EXPECT_EQ(view_->map()->camera(), panned) << "not inside the update";
  settle();
  EXPECT_NE(view_->map()->camera(), panned);
  EXPECT_TRUE(inside(viewer, QMargins(48, 48, 48, 48)));
  ASSERT_NE(view_->map()->overlayWidget(), nullptr);
  EXPECT_EQ(view_->map()->overlayWidget()->objectName(), u"guest-groups-map-my-location"_s);

  view_->map()->setCamera(panned);
  view_->setViewer(viewer);
  settle();
  EXPECT_EQ(view_->map()->camera(), panned) << "the same position again";

  view_->setViewer(std::nullopt);
  settle();
  EXPECT_EQ(view_->map()->camera(), panned);
  EXPECT_EQ(view_->map()->overlayWidget(), nullptr);
}

TEST_F(GuestGroupsMapViewTest, OwnGroupsGetTheirPinAndAPinOpensTheSheetWhoseDetailsOpenTheGroup) {
  open(
      {placed(1, 55.60, 37.40), placed(2, 55.90, 37.80)}, std::nullopt, 0,
      [](const api::GroupPublicCard& c) { return c.id == 2; }, "ru");
  auto* mine = qobject_cast<GroupMapPin*>(view_->map()->pinWidget(2));
  auto* other = qobject_cast<GroupMapPin*>(view_->map()->pinWidget(1));
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(mine->isMine());
  EXPECT_FALSE(other->isMine());
  EXPECT_EQ(mine->objectName(), u"guest-groups-map-pin-2"_s);

  mine->tap();
  settle();
  auto* body = window_->findChild<QWidget*>(u"group-map-sheet-2"_s);
  ASSERT_NE(body, nullptr) << "the pin opens its group's sheet";
  EXPECT_NE(body->findChild<QWidget*>(u"group-map-sheet-mine"_s), nullptr);
  auto* details = body->findChild<PrimaryButton*>(u"group-map-sheet-details-2"_s);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->label(), u"Подробнее"_s) << "in the language of the map's window";
  EXPECT_TRUE(opened_.isEmpty());
  details->tap();
  settle();
  EXPECT_EQ(opened_, (QList<qint64>{2}));
  EXPECT_EQ(window_->findChild<QWidget*>(u"group-map-sheet-2"_s), nullptr) << "the sheet closed first";
}

}  // namespace
}  // namespace halvoren
