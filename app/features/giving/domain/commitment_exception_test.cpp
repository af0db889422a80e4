// The text form of a commitment failure, which the campaign list prints when it swallows one.
#include "app/features/giving/domain/commitment_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(CommitmentExceptionTest, TheTextFormNamesTheReasonAndEndsWithTheMessage) {
  EXPECT_EQ(CommitmentException(CommitmentErrorReason::noWorkspace, u"No active workspace"_s).toString(),
            u"CommitmentException(CommitmentErrorReason.noWorkspace): No active workspace"_s);
  EXPECT_EQ(CommitmentException(CommitmentErrorReason::participantStateInvalid, std::nullopt).toString(),
            u"CommitmentException(CommitmentErrorReason.participantStateInvalid): "_s);
  EXPECT_STREQ(CommitmentException(CommitmentErrorReason::unknown, u"x"_s).what(),
               "CommitmentException(CommitmentErrorReason.unknown): x");
}

}  // namespace
}  // namespace halvoren
