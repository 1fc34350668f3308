#include "app/training/model/WyxRevClassDetail.h"

#include <algorithm>

#include "app/gateway/model/ModelKeyTable.h"

void WyxRevClassDetail::takeTasks(const nlohmann::json& value) {
    std::vector<std::shared_ptr<WyxRevTask>> tasks;
    if (value.is_array()) {
        tasks.reserve(value.size());
        for (const auto& element : value) tasks.push_back(makeModel<WyxRevTask>(element));
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const auto& a, const auto& b) { return a->ordNum() < b->ordNum(); });
    tasks_ = std::move(tasks);
}

const ModelKeyTable& WyxRevClassDetail::keyTable() const {
    using T = WyxRevClassDetail;
    auto tasks = [](T& d, const nlohmann::json& v) { d.takeTasks(v); };
    // Both row lists feed the tasks. A null list never erases the other's rows; when a reply
    // carries both as lists, "tasks" wins, being the later key in the dictionary's sorted order.
    static const ModelKeyTable table =
        ModelKeyTable("WyxRevClassDetail")
            .key("id", &T::classId_)
            .key("name", &T::name_)
            .key("hostName", &T::hostName_)
            .key("begDate", &T::begDate_)
            .key("endDate", &T::endDate_)
            .convert<T>("description",
                        [](T& d, const nlohmann::json& v) { d.des_ = WyxRevTask::strippedText(v); })
            .key("progress", &T::progress_)
            .convert<T>("tasks", tasks)
            .convert<T>("taskStudyInfos", tasks)
            .key("hasSignUp", &T::hasSignUp_)
            .key("score", &T::score_)
            .key("praiseNum", &T::praiseNum_)
            .key("coverImg", &T::coverImg_)
            .key("courseInfo", &T::courseInfo_);
    return table;
}
