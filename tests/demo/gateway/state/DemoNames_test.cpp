// One name per person wherever the demo shows them: every record of a person in the answer
// files and in the answers the demo keeps state for names them as data/people.json does, and a
// person people.json does not list by one name throughout.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/ProgramTree.h"

namespace demo::test {
namespace {

using nlohmann::json;

json demoNamesFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Where each person's names were seen: id -> name -> the places.
using NamesSeen = std::map<std::string, std::map<std::string, std::set<std::string>>>;

// Every record that carries a person's id beside a name.
void collectNames(const json& value, const std::string& place, NamesSeen& seen) {
    static const std::regex personId("[12][0-9]{4}");
    if (value.is_array()) {
        for (const auto& item : value) collectNames(item, place, seen);
        return;
    }
    if (!value.is_object()) return;
    for (const char* idKey : {"userId", "userid", "user_id", "uid", "g"}) {
        const auto id = value.find(idKey);
        if (id == value.end() || !id->is_string() ||
            !std::regex_match(id->get<std::string>(), personId))
            continue;
        for (const char* nameKey : {"name", "userName", "realName"}) {
            const auto name = value.find(nameKey);
            if (name != value.end() && name->is_string() && !name->get<std::string>().empty())
                seen[id->get<std::string>()][name->get<std::string>()].insert(place);
        }
    }
    for (const auto& item : value) collectNames(item, place, seen);
}

class DemoNamesTest : public SignedInDemoFixture {
  protected:
    static std::map<std::string, std::string> people() {
        std::map<std::string, std::string> names;
        for (const auto& person :
             demoNamesFile(platform::ProgramTree::path("/demo/data/people.json")))
            names[person["userId"].get<std::string>()] = person["name"].get<std::string>();
        return names;
    }
};

TEST_F(DemoNamesTest, EveryRecordOfAPersonNamesThemAsTheirOneRecordDoes) {
    NamesSeen seen;
    const auto services = platform::ProgramTree::path("/demo/data/services");
    for (const auto& entry : std::filesystem::directory_iterator(services))
        collectNames(demoNamesFile(entry.path()), entry.path().filename().string(), seen);
    // The answers made from the run's state: the class's trainees, an online class's
    // comments, the reviewers of a circle topic and of a class board topic, and the user's own
    // comments.
    const json page = {{"current_page", 1}, {"page_size", 100}};
    const std::pair<const char*, json> kept[] = {
        {"kib.signup.gettrainuserinfo", {"c1003", nullptr, 1, 0, page}},
        {"training.comment.querycomment", {"o2001", "", {{"current_page", 0}, {"page_size", 100}}}},
        {"kib.v2.topic.reviewlist_addtid", {"10001", "zt5001", "c1001", page}},
        {"kib.topic.reviewlist", {"10001", "t3001", page}},
        {"kib.v2.topic.myreplylistbytype", {"10001", "topic", page}},
    };
    for (const auto& [service, body] : kept) collectNames(payloadOf(service, body), service, seen);

    const auto names = people();
    for (const auto& [id, byName] : seen) {
        const auto listed = names.find(id);
        for (const auto& [name, places] : byName) {
            if (listed != names.end()) {
                EXPECT_EQ(name, listed->second) << id << " in " << *places.begin();
            } else {
                EXPECT_EQ(byName.size(), 1u)
                    << id << " is also " << name << " in " << *places.begin();
            }
        }
    }
    EXPECT_GE(seen.size(), 8u);
}

}  // namespace
}  // namespace demo::test
