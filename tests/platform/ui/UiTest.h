#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

// A fresh process state and a virtual clock on the main run loop for each case.
class UiTest : public ::testing::Test {
  protected:
    static constexpr double kStart = 1000;

    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(clock);
    }
    void TearDown() override { SharedInstances::resetAll(); }

    RunLoop& loop() { return RunLoop::main(); }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(kStart);
};

}  // namespace platform
