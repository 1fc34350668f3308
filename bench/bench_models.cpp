// How fast gateway replies become models: a typical 10 KB envelope, 1,000 users and 1,000
// face-to-face classes from one list payload each.
#include <benchmark/benchmark.h>

#include "app/gateway/model/KibUserList.h"
#include "app/gateway/model/OrvData.h"
#include "app/training/model/KibClassList.h"

using nlohmann::json;

namespace {

// Nested braces become a JSON object only when every element is a pair led by a string;
// user_group_ids holds plain numbers, so it becomes an array. The index varies the fields: record
// 9 has userId u9, roleId 2 and gender 1.
json userRecord(int i) {
    return {{"userId", "u" + std::to_string(i)},
            {"name", "用户" + std::to_string(i)},
            {"loginName", "user" + std::to_string(i)},
            {"roleId", i % 7},
            {"gender", i % 2},
            {"organizationName", "培训中心"},
            {"postName", "讲师"},
            {"mobile", "13900000000"},
            {"email", "u@example.org"},
            {"iconUrl", "http://img.example.org/icon/" + std::to_string(i) + ".png"},
            {"delete", 0},
            {"user_group_ids", {1, 2, 3}}};
}

json envelope(const json& payload) {
    return {{"header",
             {{"messageId", "5f1c"},
              {"op_code", 1},
              {"timestamp", 1700000000000},
              {"destination",
               {{"source", 1},
                {"target", 60001},
                {"service", "kib.user.list"},
                {"version", "1.0"},
                {"mode", 0},
                {"sync", 1}}},
              {"message_code", 10000},
              {"description", "成功"}}},
            {"body", {{"payload", payload}}}};
}

void BM_EnvelopeOf10KB(benchmark::State& state) {
    // Records are added until the compact dump of the envelope reaches 10,240 bytes. The bare
    // array is what gets measured; wrapping it as an items object afterwards adds 10 more bytes.
    json items = json::array();
    while (envelope(items).dump().size() < 10 * 1024) items.push_back(userRecord(items.size()));
    auto reply = envelope({{"items", items}});
    // The reply is already a JSON tree, so the time covers building and dropping the model but not
    // parsing text.
    for (auto _ : state) benchmark::DoNotOptimize(makeModel<OrvData>(reply));
    // Dumped after the loop, so this costs no measured time. The byte rate refers to the reply's
    // compact text.
    state.SetBytesProcessed(state.iterations() * reply.dump().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeOf10KB);

void BM_ThousandUsersFromOneList(benchmark::State& state) {
    json items = json::array();
    for (int i = 0; i < 1000; ++i) items.push_back(userRecord(i));
    json payload = {{"page", {{"page_size", 1000}, {"current_page", 1}}}, {"items", items}};
    for (auto _ : state) benchmark::DoNotOptimize(makeModel<KibUserList>(payload));
    // Counts users, not lists, so the reported rate is users per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandUsersFromOneList);

// Record 4 gets class_id c10004, class_checked "1" as a string, user_checked 0 as a number, and
// userRoleCode "05". The role codes run from "01" to "06".
json classRecord(int i) {
    return {{"class_id", "c" + std::to_string(10000 + i)},
            {"class_name", "第" + std::to_string(i) + "期新任干部培训班"},
            {"class_icon", "photo.png"},
            {"class_checked", std::to_string(i % 3)},
            {"user_checked", i % 2},
            {"start_date", "2026-12-15"},
            {"end_date", "2026-12-22"},
            {"trainTimeLength", "7"},
            {"class_address", "培训中心一号楼"},
            {"userRoleCode", "0" + std::to_string(1 + i % 6)},
            {"org_name", "人力资源部"}};
}

void BM_ThousandClassesFromOneList(benchmark::State& state) {
    json items = json::array();
    for (int i = 0; i < 1000; ++i) items.push_back(classRecord(i));
    // All 1,000 classes sit on one page, so total_size agrees with the number of items.
    json payload = {{"page", {{"page_size", 1000}, {"current_page", 1}, {"total_size", 1000}}},
                    {"items", items}};
    for (auto _ : state) benchmark::DoNotOptimize(makeModel<KibClassList>(payload));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandClassesFromOneList);

}  // namespace

BENCHMARK_MAIN();
