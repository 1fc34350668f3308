/*
 * Gives network tests a common setup in which nothing outlives a test: shared instances are reset
 * before and after, and the main loop runs on a virtual clock. A derived fixture calls SetUp,
 * registers its routes and starts the server itself. An operation passed to run reports into an
 * Outcome while the loop turns until idle.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"

namespace platform::net::testing {

// A fresh process state, the main loop on a virtual clock, a client and a loopback server.
class NetTest : public ::testing::Test {
  protected:
    struct Outcome {
        int completions = 0;
        int errors = 0;
        std::optional<HTTPError> error;
        long status = 0;
        std::string body;
    };

    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(clock);
        client = std::make_unique<HTTPClient>();
    }

    // The client goes first and the loop then drains, so work it left behind ends while the server
    // can still answer.
    void TearDown() override {
        client.reset();
        EXPECT_TRUE(RunLoop::main().runUntilIdle(20));
        server.stop();
        SharedInstances::resetAll();
    }

    // ASSERT_TRUE returns from settle alone; the calling test goes on after a failure.
    void settle() { ASSERT_TRUE(RunLoop::main().runUntilIdle(20)); }

    // Records what the handlers see into `outcome`.
    void watch(const std::shared_ptr<HTTPOperation>& op, Outcome& outcome) {
        // The handlers hold a reference, so the Outcome must outlive the operation's last
        // callback.
        op->addCompletionHandler([&outcome](const HTTPOperation::Ptr& o) {
            ++outcome.completions;
            outcome.status = o->statusCode();
            outcome.body = o->responseData();
        });
        op->addErrorHandler([&outcome](const HTTPOperation::Ptr& o, const HTTPError& e) {
            ++outcome.errors;
            outcome.error = e;
            outcome.status = o->statusCode();
            outcome.body = o->responseData();
        });
    }

    Outcome run(const std::shared_ptr<HTTPOperation>& op) {
        Outcome outcome;
        watch(op, outcome);
        client->enqueue(op);
        EXPECT_TRUE(RunLoop::main().runUntilIdle(20));
        return outcome;
    }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(1.7e9);
    std::unique_ptr<HTTPClient> client;
    LoopbackServer server;
};

}  // namespace platform::net::testing
