// TeamRefusalCase<Reason>: a row of a team feature's test table of refusals: what it is, the status and error
// code the server answers with (no code: null) and the reason the feature's exception then carries.
//
//   const TeamRefusalCase<GroupsErrorReason> refusal{"a refusal is mapped", 403, nullptr, GroupsErrorReason::forbidden};
//
// Tests only; a value.
#pragma once

namespace halvoren {

template <typename Reason>
struct TeamRefusalCase {
  const char* what;
  int status;
  const char* code;
  Reason reason;
};

}  // namespace halvoren
