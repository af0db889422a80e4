// What a failed join request does to the form: the text it shows (inline and as an error toast), or the
// already-sent result instead; whether the documents are read again with every tick cleared; whether "Sign in
// and send" is offered. A refusal of the server decides by its reason; any other failure says the request
// could not be sent.
//
//   const GroupJoinFailureEffect effect = groupJoinFailureEffect(GroupsJoinStrings::of(this), failure);
//   if (effect.showAlreadySent) showPanel(GroupJoinPanel::alreadySent);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

class GroupsJoinStrings;

enum class GroupJoinPanel { success, alreadySent };

struct GroupJoinFailureEffect {
  std::optional<QString> text;
  bool showAlreadySent = false;
  bool reloadDocuments = false;
  bool needsSignIn = false;

  bool operator==(const GroupJoinFailureEffect&) const = default;
};

GroupJoinFailureEffect groupJoinFailureEffect(const GroupsJoinStrings& texts,
                                              const std::exception_ptr& failure);

}  // namespace halvoren
