#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Image.h"

namespace composer_test {

// A bundle of its own for each test, holding the emoji table the test writes, and the
// pictures it names as stand-ins.
class EmojiTableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SharedInstances::resetAll();
        box = platform::Sandbox::makeTemporary();
        platform::Bundle::main().setResourceRoot(box->root());
    }
    void TearDown() override {
        platform::WorkQueue::drainAll();
        platform::RunLoop::main().runUntilIdle(5.0);
        platform::SharedInstances::resetAll();
    }

    // The table's file as written, as it stands.
    void writeTableText(const std::string& text) {
        ASSERT_TRUE(platform::FileManager::writeFile(box->root() / "arrays.xml", text).ok());
    }
    // Codes and pictures, each picture a 24-point stand-in.
    void writeTable(const std::vector<std::string>& codes,
                    const std::vector<std::string>& pictures) {
        std::string text = "<resources>\n<string-array name=\"codes\">\n";
        for (const auto& code : codes) text += "  <item>" + code + "</item>\n";
        text += "</string-array>\n<array name=\"pictures\">\n";
        for (const auto& picture : pictures) {
            text += "  <item>" + picture + "</item>\n";
            platform::Image::registerNamedImage(picture, {24, 24});
        }
        writeTableText(text + "</array>\n</resources>\n");
    }
    // n codes "/eN" with the pictures "eN".
    void writeNumberedTable(std::size_t n) {
        std::vector<std::string> codes, pictures;
        for (std::size_t i = 0; i < n; ++i) {
            codes.push_back("/e" + std::to_string(i));
            pictures.push_back("e" + std::to_string(i));
        }
        writeTable(codes, pictures);
    }

    std::shared_ptr<platform::Sandbox> box;
};

}  // namespace composer_test
