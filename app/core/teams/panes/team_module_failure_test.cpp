// What a team module's error state reads from a failure: only the feature's own exception says the module is
// off or carries words to show, and blank words count as none.
#include "app/core/teams/panes/team_module_failure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

enum class ChoirReason { unknown, moduleDisabled, notFound };

class ChoirException : public std::exception {
 public:
  ChoirException(ChoirReason reason, std::optional<QString> message)
      : reason_(reason), message_(std::move(message)) {}
  ChoirReason reason() const { return reason_; }
  const std::optional<QString>& message() const { return message_; }

 private:
  ChoirReason reason_;
  std::optional<QString> message_;
};

TEST(TeamModuleFailureTest, OnlyTheFeaturesExceptionSpeaks) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    bool moduleDisabled;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"switched off", std::make_exception_ptr(ChoirException(ChoirReason::moduleDisabled, u"Off"_s)), true,
       u"Off"_s},
      {"the server's words", std::make_exception_ptr(ChoirException(ChoirReason::notFound, u"Gone"_s)), false,
       u"Gone"_s},
      {"blank words", std::make_exception_ptr(ChoirException(ChoirReason::notFound, u"  "_s)), false,
       std::nullopt},
      {"no words", std::make_exception_ptr(ChoirException(ChoirReason::unknown, std::nullopt)), false,
       std::nullopt},
      {"another failure", std::make_exception_ptr(std::runtime_error("socket closed")), false, std::nullopt},
      {"no failure", nullptr, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const TeamModuleFailure failure = readTeamModuleFailure<ChoirException>(c.error);
    EXPECT_EQ(failure.moduleDisabled, c.moduleDisabled) << c.what;
    EXPECT_EQ(failure.message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace halvoren
