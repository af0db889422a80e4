// ChurchVitrineScreen: a church's public page at "/c/<slug>", open to signed-out visitors. Over the shared
// showcase body it adds the way in: a signed-out visitor gets the sign-in button in the top bar and the join
// block with the pastor link; a signed-in visitor who is not a member (or whose membership check failed) gets
// "Join as a guest"; a member gets neither. With "?join=1" the join sheet opens by itself once the showcase has
// loaded, at most once per page and never for a member.
// - Loading: a centred spinner ("church-vitrine-loading"); a failure: VitrineErrorBody (no retry for a church
//   that does not exist).
// - Back pops, else goes to "/market" signed out and "/home" signed in.
// - Sign in ("church-vitrine-sign-in") remembers the page as the return route and the church as the join to
//   finish, then opens the phone sign-in.
//
//   auto* screen = new ChurchVitrineScreen(container, u"grace"_s, /*autoOpenJoin=*/false);
//
// UI thread only.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/features/church/domain/church_showcase.h"
#include "app/features/church/presentation/page/church_vitrine_sections.h"

#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarIconButton;

// Signed out: sign in to join, without asking for membership. Signed in: a member none, a failed check a
// guest, while the check runs none.
VitrineJoinAffordance resolveVitrineAffordance(AuthState::Kind session,
                                               const foundation::AsyncValue<bool>& member);

class ChurchVitrineScreen : public QWidget {
  Q_OBJECT

 public:
  ChurchVitrineScreen(foundation::ProviderContainer& container, QString slug, bool autoOpenJoin,
                      QWidget* parent = nullptr);

  VitrineJoinAffordance affordance() const;
  // The spinner, the error body or the showcase body.
  QWidget* content() const { return content_; }
  // Null while the visitor is signed in.
  QWidget* signInButton() const;

  void back();
  void signIn();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void maybeAutoOpenJoinSheet();
  bool signedOut() const;

  foundation::ConsumerScope scope_;
  QString slug_;
  bool autoOpenJoin_ = false;
  bool joinSheetAutoOpened_ = false;
  // A signed-out visitor is told once why (the landing does the same when it is the first screen).
  bool noticeShown_ = false;
  foundation::Timer notice_;
  foundation::AsyncValue<ChurchShowcase> showcase_;
  foundation::AsyncValue<bool> member_;
  AuthState::Kind session_ = AuthState::Kind::AuthSessionResolving;
  std::optional<VitrineJoinAffordance> shownAffordance_;
  AuthTopBarIconButton* signIn_ = nullptr;
  QWidget* area_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
