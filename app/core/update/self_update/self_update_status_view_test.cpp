#include "app/core/update/self_update/self_update_status_view.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"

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

}  // namespace
}  // namespace halvoren
