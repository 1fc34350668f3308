#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/framework/KibPageRegistry.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/support/RootPageFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TableView.h"

namespace message::test {

// The demo user signed in on the in-process demo, the app's navigation controller on screen and
// the user's real message store, filled with the demo's timeline as a poll stores it.
class MessagePageFixture : public gateway::test::RootPageFixture {
  protected:
    static constexpr const char* kAck = "upns.timeline.ackbydevicetype";
    static constexpr const char* kCheck = "upns.timeline.checkisread";
    static constexpr const char* kBoard = "kib.topic.list";

    void SetUp() override {
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    }

    static nlohmann::json demoTimeline() {
        std::ifstream file(
            platform::ProgramTree::path("/demo/data/services/upns.timeline.find.json"));
        return nlohmann::json::parse(file)["payload"]["m"];
    }
    // One message of the demo timeline by its id.
    static nlohmann::json demoMessage(const std::string& id) {
        for (const auto& wire : demoTimeline()) {
            if (wire["i"] == id) return wire;
        }
        ADD_FAILURE() << "no demo message " << id;
        return nlohmann::json::object();
    }
    static std::shared_ptr<KibMessageCustom> message(const nlohmann::json& wire) {
        return makeModel<KibMessageCustom>(wire);
    }
    // The demo timeline's messages in the store, every one or those the filter keeps.
    static void storeTimeline(const std::function<bool(const nlohmann::json&)>& keep = nullptr) {
        KibMessageDatabase::Messages messages;
        for (const auto& wire : demoTimeline()) {
            if (!keep || keep(wire)) messages.push_back(message(wire));
        }
        ASSERT_TRUE(db()->insertMessages(messages));
    }
    static std::shared_ptr<KibMessageDatabase> db() { return KibMessageDatabase::sharedDatabase(); }

    void push(const std::shared_ptr<platform::ViewController>& page) {
        nav->pushViewController(page, false);
        advance();
    }
    std::string screen() const { return platform::ScreenText(driver).text(); }
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    ::testing::AssertionResult tap(const std::string& text) {
        const auto result = driver.tap(text);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    platform::ViewController* top() const { return nav->topViewController(); }
    // The class name the registry made the page under, "" for one it did not make.
    static std::string madeAs(const platform::ViewController* page) {
        const auto* record = KibPageRegistry::shared().recordOf(page);
        return record ? record->className : "";
    }
    static nlohmann::json argumentsOf(const platform::ViewController* page) {
        nlohmann::json arguments = nlohmann::json::object();
        if (const auto* record = KibPageRegistry::shared().recordOf(page)) {
            for (const auto& [key, value] : record->arguments) arguments[key] = value;
        }
        return arguments;
    }
    // The message ids the demo was told were read, in order.
    std::vector<std::string> acknowledged() {
        std::vector<std::string> ids;
        for (const auto& call : gateway().recorder().callsOf(kAck)) {
            if (call.bodyJson.is_array() && call.bodyJson.size() > 1 &&
                call.bodyJson[1].is_string())
                ids.push_back(call.bodyJson[1].get<std::string>());
        }
        return ids;
    }
    std::size_t callsOf(const std::string& service) {
        return gateway().recorder().callsOf(service).size();
    }
    // A swipe on the row and a tap of its delete button, as a person does.
    ::testing::AssertionResult swipeDelete(const std::shared_ptr<platform::TableView>& table,
                                           platform::IndexPath path) {
        const auto result = driver.swipeToDelete(table, path);
        advance(1.5);
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
};

}  // namespace message::test
