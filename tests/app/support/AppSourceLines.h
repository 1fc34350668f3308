#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/foundation/ProgramTree.h"

namespace app_test {

// Calls `each` with every line of the app's sources (.cpp and .h), a line's comment cut off, for
// the tests that check what names the code asks for.
template <typename Each>
void forEachAppSourceLine(Each each) {
    namespace fs = std::filesystem;
    for (const auto& entry :
         fs::recursive_directory_iterator(platform::ProgramTree::path("/app"))) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) each(line.substr(0, line.find("//")));
    }
}

// The lines of forEachAppSourceLine that hold `word`. A pattern that can only match where its
// fixed word stands is tried on those lines alone: on every line of the app it takes half a
// minute under the sanitizers.
template <typename Each>
void forEachAppSourceLineWith(const std::string& word, Each each) {
    forEachAppSourceLine([&](const std::string& line) {
        if (line.find(word) != std::string::npos) each(line);
    });
}

}  // namespace app_test
