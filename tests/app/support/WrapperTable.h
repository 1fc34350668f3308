#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Logger.h"

namespace gateway::test {

// One service wrapper as a table row: what the gateway must receive for the call the row makes,
// the reply the gateway gives, what the page's completion gets of it (as JSON, through the row's
// own reading of the value) and the line logged when the gateway refuses the call.
struct WrapperRow {
    using Got = std::function<void(nlohmann::json)>;
    using Call =
        std::function<KibHTTPEngine::Request(KibHTTPEngine&, Got, KibHTTPEngine::ErrorBlock)>;

    const char* wrapper;
    const char* target;
    const char* service;
    nlohmann::json sent;
    nlohmann::json reply;
    nlohmann::json got;
    // nullptr: the wrapper logs nothing.
    const char* failureLine;
    Call call;
    // The level the failure line is logged at: a plain console line unless the row says so.
    unsigned failureLevel = platform::kLogFlagInfo;
};

// A completion that hands the row what `read` makes of the value.
template <class Value, class Read>
KibHTTPEngine::Completion<Value> reading(WrapperRow::Got got, Read read) {
    return [got = std::move(got), read = std::move(read)](const Value& value) { got(read(value)); };
}

// The JSON of a model's key, null when there is no model.
template <class M>
nlohmann::json keyOf(const std::shared_ptr<M>& model, const std::string& key) {
    return model ? model->valueForKey(key) : nlohmann::json("<no model>");
}

// The demo's description of the refusal that every row gets once.
inline constexpr const char* kRefusal = "演示服务暂不可用";
inline constexpr long long kRefusalCode = 20009;

class WrapperTableTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn(kUser);
    }

    static constexpr const char* kUser = "10001";

    // Runs each row twice: answered with its reply, then refused.
    void runTable(const std::vector<WrapperRow>& rows) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.wrapper);
            answered(row);
            refused(row);
        }
    }

    // The payload of the latest call of a service, null when there was none.
    nlohmann::json lastSent(const std::string& service) {
        auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? nlohmann::json("<no call>") : calls.back().bodyJson;
    }

  private:
    bool logHoldsAt(unsigned level, const std::string& text) {
        for (const auto& line : log().lines()) {
            if (line.flag == level && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void answered(const WrapperRow& row) {
        gateway().answers().set(row.service, demo::ServiceAnswer::withPayload(row.reply));
        gateway().recorder().clear();
        int completions = 0;
        int errors = 0;
        bool onMain = true;
        const auto mainThread = std::this_thread::get_id();
        nlohmann::json got;
        auto request = row.call(
            *KibHTTPEngine::sharedEngine(),
            [&](nlohmann::json value) {
                ++completions;
                onMain = onMain && std::this_thread::get_id() == mainThread;
                got = std::move(value);
            },
            [&](const OrvRequestError&) { ++errors; });
        EXPECT_TRUE(request);
        settle();
        auto calls = gateway().recorder().callsOf(row.service);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, row.target);
        EXPECT_EQ(calls[0].bodyJson, row.sent) << calls[0].body;
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(errors, 0);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(got, row.got);
    }

    void refused(const WrapperRow& row) {
        gateway().answers().set(row.service, demo::ServiceAnswer::failure(kRefusalCode, kRefusal));
        log().clear();
        int completions = 0;
        std::optional<OrvRequestError> error;
        row.call(
            *KibHTTPEngine::sharedEngine(), [&](nlohmann::json) { ++completions; },
            [&](const OrvRequestError& why) { error = why; });
        settle();
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->messageCode(), kRefusalCode);
        EXPECT_EQ(error->message(), kRefusal);
        if (row.failureLine) {
            std::string line = row.failureLine;
            line.replace(line.find("%@"), 2, kRefusal);
            EXPECT_TRUE(logHoldsAt(row.failureLevel, line)) << line;
        } else {
            EXPECT_FALSE(logHolds(kRefusal)) << "a wrapper that logs nothing logged";
        }
    }
};

}  // namespace gateway::test
