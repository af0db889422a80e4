#include "app/core/update/self_update/self_update_status_view.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

class StatusViewTest : public ::testing::Test {
 protected:
  StatusViewTest() {
    setApplicationTheme(HalvorenTheme::light());
    SelfUpdateStatusActions actions;
    actions.onRetry = [this] { calls.append(u"retry"_s); };
    actions.onCancel = [this] { calls.append(u"cancel"_s); };
    actions.onRelaunch = [this] { calls.append(u"relaunch"_s); };
    actions.onDownloadManually = [this] { calls.append(u"manual"_s); };
    actions.onOpenStore = [this] { calls.append(u"store"_s); };
    view = std::make_unique<SelfUpdateStatusView>(std::move(actions));
    view->resize(360, 300);
    view->show();
  }
  ~StatusViewTest() override {
    view.reset();
    clearApplicationTheme();
  }
  QStringList pieces() const {
    QStringList names;
    for (auto* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->objectName().startsWith(u"self-update-"_s) && child->isVisible())
        names.append(child->objectName());
    return names;
  }
  QString text() const {
    for (auto* label : view->findChildren<KitLabel*>(u"self-update-text"_s))
      if (label->isVisible()) return label->text();
    return {};
  }

  QStringList calls;
  std::unique_ptr<SelfUpdateStatusView> view;
};

TEST_F(StatusViewTest, EachStateShowsItsPiece) {
  EXPECT_TRUE(pieces().isEmpty()) << "idle shows nothing";
  struct Case {
    SelfUpdateState state;
    QString piece;
    QString text;
  };
  const QList<Case> cases = {
      {SelfUpdateState::of(SelfUpdateStateKind::checking), u"self-update-checking"_s,
       u"Checking for updates…"_s},
      {SelfUpdateState::of(SelfUpdateStateKind::installing), u"self-update-installing"_s, u"Installing…"_s},
      {SelfUpdateState::of(SelfUpdateStateKind::verifying), u"self-update-verifying"_s,
       u"Checking the file…"_s},
      {SelfUpdateState::of(SelfUpdateStateKind::awaitingPermission), u"self-update-awaiting-permission"_s,
       u"Allow installing from this source in the system settings and return to the app."_s},
      {SelfUpdateState::downloading(5'242'880, 10'485'760), u"self-update-downloading"_s,
       u"Downloading… 5.0 MB of 10.0 MB"_s},
      {SelfUpdateState::readyToRelaunch(u"2.3.1"_s), u"self-update-ready"_s,
       u"Done. Restart the app to run version 2.3.1."_s},
  };
  for (const auto& c : cases) {
    view->setState(c.state);
    EXPECT_EQ(pieces(), QStringList{c.piece});
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(StatusViewTest, ActionsFollowTheStateAndFailureKind) {
  view->setState(SelfUpdateState::downloading(1, -1));
  EXPECT_EQ(text(), u"Downloading…"_s);
  view->findChild<SecondaryButton*>(u"self-update-cancel"_s)->tap();

  view->setState(SelfUpdateState::readyToRelaunch(u"2.3.1"_s, /*relaunchFailed=*/true));
  EXPECT_EQ(text(), u"Could not restart automatically — close the app and open it again."_s);
  EXPECT_EQ(view->findChild<PrimaryButton*>(u"self-update-restart"_s), nullptr)
      << "no button after a failed relaunch";

  view->setState(SelfUpdateState::failed({SelfUpdateFailureKind::checksumMismatch}, std::nullopt));
  view->findChild<PrimaryButton*>(u"self-update-retry"_s)->tap();
  view->findChild<SecondaryButton*>(u"self-update-download-manually"_s)->tap();

  view->setState(SelfUpdateState::failed({SelfUpdateFailureKind::signatureMismatch}, std::nullopt));
  EXPECT_EQ(view->findChild<PrimaryButton*>(u"self-update-retry"_s), nullptr);
  view->findChild<PrimaryButton*>(u"self-update-open-store"_s)->tap();
  EXPECT_EQ(calls, (QStringList{u"cancel"_s, u"retry"_s, u"manual"_s, u"store"_s}));
}

// The buttons of a piece, as "primary:<key>" and "secondary:<key>", in the order they stand.
QStringList buttonsOf(const QWidget* view) {
  QStringList buttons;
  for (auto* w : view->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (qobject_cast<PrimaryButton*>(w)) buttons.append(u"primary:"_s + w->objectName());
    if (qobject_cast<SecondaryButton*>(w)) buttons.append(u"secondary:"_s + w->objectName());
  }
  return buttons;
}

TEST_F(StatusViewTest, EachFailureKindShowsItsMessageAndActions) {
  struct Case {
    SelfUpdateFailure failure;
    QString text;
    QStringList buttons;
  };
  const QString retry = u"primary:self-update-retry"_s;
  const QString manual = u"primary:self-update-download-manually"_s;
  const QString manualSecond = u"secondary:self-update-download-manually"_s;
  const QList<Case> cases = {
      {{SelfUpdateFailureKind::noRelease},
       u"Could not find a newer version. Download it from the site manually."_s,
       {manual}},
      {{SelfUpdateFailureKind::unsupported},
       u"This copy cannot update itself. Download the new version manually."_s,
       {manual}},
      {{SelfUpdateFailureKind::notWritable, u"/opt/apps"_s},
       u"No write access to /opt/apps. Download the new version manually."_s,
       {manual}},
      {{SelfUpdateFailureKind::checksumMismatch},
       u"The checksum did not match — the file is damaged or was altered in transit. Try again."_s,
       {retry, manualSecond}},
      {{SelfUpdateFailureKind::downloadFailed},
       u"Could not download the update. Check the internet and try again."_s,
       {retry, manualSecond}},
      {{SelfUpdateFailureKind::installFailed, u"install"_s, u"rename refused"_s},
       u"Could not install the update."_s,
       {retry, manualSecond}},
      {{SelfUpdateFailureKind::diskFull},
       u"There is no room left on the disk for the update. Free some space and try again."_s,
       {retry, manualSecond}},
      // The same file would be refused again: no "Try again", the download page instead.
      {{SelfUpdateFailureKind::notAnAppImage},
       u"The published update file is not an AppImage, so it cannot replace this one. Download the new "
       u"version "
       u"from the download page."_s,
       {manual}},
      {{SelfUpdateFailureKind::otherProcessor},
       u"The published update is for another kind of processor and would not run on this computer. Download "
       u"the new version from the download page."_s,
       {manual}},
      {{SelfUpdateFailureKind::tooLarge, std::nullopt,
        u"The response is larger than the limit of 1073741824 bytes"_s},
       u"The update file is larger than an update of the app can be, so it was not downloaded. Download the "
       u"new "
       u"version from the download page."_s,
       {manual}},
      // A release that did not come up here would not again: the page, never the same file.
      {{SelfUpdateFailureKind::didNotStart},
       u"The update could not start on this computer, so this version opened again. Download the new version "
       u"from the download page."_s,
       {manual}},
      {{SelfUpdateFailureKind::earlierDidNotStart},
       u"This update could not start on this computer. Download the new version from the download page."_s,
       {manual}},
      {{SelfUpdateFailureKind::signatureMismatch},
       u"This copy was installed from Google Play — update it there."_s,
       {u"primary:self-update-open-store"_s}},
      {{SelfUpdateFailureKind::permissionDenied},
       u"The update cannot be installed without that permission."_s,
       {retry}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    view->setState(SelfUpdateState::failed(c.failure, std::nullopt));
    EXPECT_EQ(pieces(), QStringList{u"self-update-failed"_s});
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(buttonsOf(view.get()), c.buttons);
  }
}

// The bar shows the share received, and runs without a value while the size is unknown.
TEST_F(StatusViewTest, TheDownloadBarFollowsTheProgress) {
  view->setState(SelfUpdateState::downloading(5'242'880, 10'485'760));
  auto* bar = view->findChild<HalvorenProgressBar*>(u"self-update-progress"_s);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->value(), std::optional<double>(0.5));
  view->setState(SelfUpdateState::downloading(0, -1));
  bar = view->findChild<HalvorenProgressBar*>(u"self-update-progress"_s);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->value(), std::nullopt);
  EXPECT_EQ(text(), u"Downloading…"_s);
}

}  // namespace
}  // namespace halvoren
