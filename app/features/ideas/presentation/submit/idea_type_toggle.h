// IdeaTypeToggle: two equal segments, "Idea" and "Bug", each with its symbol; the current one is filled with
// the accent colour and announced as selected. Tapping a segment reports its type.
//
//   auto* toggle = new IdeaTypeToggle(state.type, [this](auto type) { form->setType(type); }, this);
//   toggle->setType(api::CreateIdeaRequestTypeEnum::BUG);
//
// Keys: "idea-submit-type-idea", "idea-submit-type-bug". UI thread only.
#pragma once

#include "halvoren_api/model/ideas_models.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class IdeaTypeSegment;

class IdeaTypeToggle : public QWidget {
  Q_OBJECT

 public:
  IdeaTypeToggle(api::CreateIdeaRequestTypeEnum type,
                 std::function<void(api::CreateIdeaRequestTypeEnum)> onChanged, QWidget* parent = nullptr);

  void setType(api::CreateIdeaRequestTypeEnum type);
  api::CreateIdeaRequestTypeEnum type() const { return type_; }

 private:
  api::CreateIdeaRequestTypeEnum type_;
  IdeaTypeSegment* idea_;
  IdeaTypeSegment* bug_;
};

}  // namespace halvoren
