// CreateChatFormHeader: the top of the create-channel and create-group forms — the photo picker (initials of
// the typed name, the picked preview, the upload progress and status), the name field with its error, the
// description field and the form's inline error. It shows the state it is given and reports edits.
//
//   auto* header = new CreateChatFormHeader(u"create-channel"_s, strings.createChannelName(), this);
//   header->setOnNameChanged([form](const QString& t) { form->onNameChanged(t); });
//   header->show(state, state.nameError, state.inlineError);
//
// Keys: prefix + "-avatar", "-name", "-description", "-inline-error". UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/application/manage/create_chat_avatar.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenAvatarPicker;
class HalvorenTextField;
class KitLabel;

class CreateChatFormHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNameMaxLength = 255;
  static constexpr int kDescriptionMaxLength = 500;

  CreateChatFormHeader(const QString& keyPrefix, const QString& nameLabel, QWidget* parent = nullptr);

  // Fills the two fields once, from the form as the screen starts.
  void fill(const QString& name, const QString& description);
  void setOnNameChanged(std::function<void(const QString&)> onChanged);
  void setOnDescriptionChanged(std::function<void(const QString&)> onChanged);
  // Null while the photo uploads: tapping the picker then does nothing.
  void setOnAvatarTap(std::function<void()> onTap);
  void showState(const ChatAvatarDraft& avatar, const QString& name, const std::optional<QString>& nameError,
                 const std::optional<QString>& inlineError);

  HalvorenAvatarPicker* avatar() const { return avatar_; }
  HalvorenTextField* nameField() const { return nameField_; }

 private:
  TextEditingController name_;
  TextEditingController description_;
  HalvorenAvatarPicker* avatar_;
  HalvorenTextField* nameField_;
  HalvorenTextField* descriptionField_;
  KitLabel* inlineError_;
};

}  // namespace halvoren
