// CreateChannelScreen: "/channel/create", the new-channel form — photo, name, description, the notice that
// the channel is joined by invite only, and the comments switch. The check button creates the channel; the
// new chat then replaces this screen.
//
//   auto* screen = new CreateChannelScreen(container, this);
//
// Keys: "create-channel-avatar", "-name", "-description", "-inline-error", "-visibility-notice",
// "-comments", "-comments-switch", "-submit". UI thread only; the form is dropped with the screen.
#pragma once

#include "app/features/chat/application/manage/create_channel_state.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenSwitch;
class CreateChatFormHeader;

class CreateChannelScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreateChannelScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~CreateChannelScreen() override;

  static bool canCreate(const CreateChannelState& state);
  CreateChatFormHeader* header() const { return header_; }
  QCoro::Task<> submit();
  QCoro::Task<> openPhotoSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render(const CreateChannelState& state);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  CreateChannelState state_;
  CreateChatFormHeader* header_ = nullptr;
  HalvorenSwitch* comments_ = nullptr;
  AuthTopBarCheckButton* check_ = nullptr;
};

}  // namespace halvoren
