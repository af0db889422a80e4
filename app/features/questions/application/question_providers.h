// The providers the ask screen, the question page and the public form read:
// - myQuestionDetailProvider(questionId): the question with its answers, from the server (its failure is the
//   AskQuestionException; the page tells notFound from the rest); invalidated when "question.answered"
//   arrives;
// - isWorkspaceMemberProvider(slug): the signed-in user belongs to the church with exactly this slug. False,
//   without a request, while signed out or while the session is still resolving; computed again when the user
//   signs in or out. A failed request is its error (readers treat it as false).
//
//   scope_.watch(myQuestionDetailProvider(id), [this](const AsyncValue<MyQuestion>& v) { show(v); });
//   scope_.watch(isWorkspaceMemberProvider(slug), [this](const AsyncValue<bool>& v) { member_ = v.value(); });
//
// The user's standing in the active workspace (MyWorkspaceMembership and myWorkspaceMembershipProvider) is
// app/features/home/domain/workspace_membership.h. Auto-dispose; UI thread only.
#pragma once

#include "app/features/questions/domain/my_question.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QString>

namespace halvoren {

extern const foundation::FutureFamily<MyQuestion, qint64> myQuestionDetailProvider;
extern const foundation::FutureFamily<bool, QString> isWorkspaceMemberProvider;

}  // namespace halvoren
