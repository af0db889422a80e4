#include "app/features/chat/presentation/create/create_chat_form_header.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/utils/initials.h"
#include "app/l10n/chat_create_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

AvatarPickerStatus createChatPickerStatus(GroupAvatarStatus status) {
  switch (status) {
    case GroupAvatarStatus::none:
    case GroupAvatarStatus::cropping:
      return AvatarPickerStatus::empty;
    case GroupAvatarStatus::uploading:
      return AvatarPickerStatus::uploading;
    case GroupAvatarStatus::done:
      return AvatarPickerStatus::picked;
    case GroupAvatarStatus::failed:
      return AvatarPickerStatus::failed;
  }
  return AvatarPickerStatus::empty;
}

}  // namespace

CreateChatFormHeader::CreateChatFormHeader(const QString& keyPrefix, const QString& nameLabel,
                                           QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(12);
  avatar_ = new HalvorenAvatarPicker(u"+"_s, this);
  avatar_->setObjectName(keyPrefix + u"-avatar"_s);
  layout->addWidget(avatar_, 0, Qt::AlignHCenter);
  layout->addSpacing(4);
  nameField_ = new HalvorenTextField(nameLabel, &name_, this);
  nameField_->setObjectName(keyPrefix + u"-name"_s);
  nameField_->setMaxLength(kNameMaxLength);
  nameField_->setMaxLines(1);
  nameField_->setTextCapitalization(TextCapitalization::sentences);
  layout->addWidget(nameField_);
  descriptionField_ =
      new HalvorenTextField(ChatCreateStrings::of(this).createChatDescription(), &description_, this);
  descriptionField_->setObjectName(keyPrefix + u"-description"_s);
  descriptionField_->setMaxLength(kDescriptionMaxLength);
  descriptionField_->setMaxLines(1);
  layout->addWidget(descriptionField_);
  inlineError_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, this);
  inlineError_->setObjectName(keyPrefix + u"-inline-error"_s);
  inlineError_->setMaxLines(0);
  inlineError_->hide();
  layout->addWidget(inlineError_);
}

void CreateChatFormHeader::fill(const QString& name, const QString& description) {
  name_.setText(name);
  description_.setText(description);
}

void CreateChatFormHeader::setOnNameChanged(std::function<void(const QString&)> onChanged) {
  nameField_->setOnChanged(std::move(onChanged));
}

void CreateChatFormHeader::setOnDescriptionChanged(std::function<void(const QString&)> onChanged) {
  descriptionField_->setOnChanged(std::move(onChanged));
}

void CreateChatFormHeader::setOnAvatarTap(std::function<void()> onTap) {
  avatar_->setOnTap(std::move(onTap));
}

void CreateChatFormHeader::showState(const ChatAvatarDraft& avatar, const QString& name,
                                     const std::optional<QString>& nameError,
                                     const std::optional<QString>& inlineError) {
  avatar_->setInitials(halvorenInitials(name, u"+"_s));
  avatar_->setImage(avatar.pickedAvatarPreview);
  avatar_->setProgress(avatar.avatarProgress);
  avatar_->setStatus(createChatPickerStatus(avatar.avatarStatus));
  nameField_->setErrorText(nameError);
  inlineError_->setVisible(inlineError.has_value());
  inlineError_->setText(inlineError.value_or(QString()));
}

}  // namespace halvoren
