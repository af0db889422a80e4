// RealtimeScreenFixture: a ScreenFixture whose tests wait, in real time, for what the scripted server
// answers through the event loop. Its tests carry the realtime ctest label.
//
//   class SurveyTest : public RealtimeScreenFixture {};
//   ASSERT_TRUE(until([&] { return hitsOf(kSurvey) == 1; }));
//
// Tests only; UI thread.
#pragma once

#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/testing/run_async.h"

#include <chrono>
#include <functional>

namespace halvoren::testing {

class RealtimeScreenFixture : public ScreenFixture {
 protected:
  // Spins until `ready`, letting the scripted server answer; false after 5 s of real time.
  bool until(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock_.advance(std::chrono::milliseconds(0));
          return ready();
        },
        std::chrono::seconds(5));
  }
};

}  // namespace halvoren::testing
