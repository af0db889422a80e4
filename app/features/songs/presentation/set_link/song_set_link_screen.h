// SongSetLinkScreen: "/c/:slug/sets/:setId", where a shared song set link lands. It decides gate by gate
// whether the user may see the set — signed in, a member of the church with that slug, working in that
// church — and then shows the set's own screen in its place. At every other gate it says why, under a top
// bar "Set" whose back pops or else goes to the church page, with the one action that moves the user on:
// sign in (and come back to this link), retry the membership check or the switch, or open the church page.
//
//   auto* screen = new SongSetLinkScreen(container, u"grace"_s, 12);
//
// A member working in another church is moved into the link's church once (again only on Retry); a
// successful move makes that church active and the set opens. Keys: "song-set-link-loading",
// "song-set-link-sign-in", "song-set-link-membership-error", "song-set-link-org-gone",
// "song-set-link-no-access", "song-set-link-switch-error" (each button "<key>-action"), and the set's screen
// "song-set-screen". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/songs/presentation/set_link/song_set_link_gate.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;

class SongSetLinkScreen : public QWidget {
  Q_OBJECT

 public:
  SongSetLinkScreen(foundation::ProviderContainer& container, QString slug, qint64 setId,
                    QWidget* parent = nullptr);

  const QString& slug() const { return slug_; }
  qint64 setId() const { return setId_; }
  std::optional<SongSetLinkView> view() const { return shownView_; }
  // What the gates read now.
  SongSetLinkFacts facts() const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void scheduleRender();
  void render();
  void showDecision(const SongSetLinkDecision& decision);
  QWidget* buildMessage(SongSetLinkView view);
  void startSwitch(qint64 workspaceId);
  QCoro::Task<> runSwitch(qint64 workspaceId);
  void retrySwitch();
  void signIn();
  void back();
  void goToChurch();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString slug_;
  qint64 setId_;
  bool renderQueued_ = false;
  bool churchWatched_ = false;
  // The workspace the link's set is shown under, with whether the switch into it was started and failed;
  // a different workspace starts afresh.
  std::optional<qint64> underWorkspace_;
  bool switchStarted_ = false;
  bool switchFailed_ = false;
  std::optional<SongSetLinkView> shownView_;
  std::optional<qint64> shownWorkspace_;
  HalvorenAppBar* bar_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
