/*
 * Reads a homework record through one shared key table. Every field but the status is bound
 * directly; the status passes through statusOf, which turns the server's text codes into the enum.
 */
#include "app/training/model/Homework.h"

#include "app/gateway/model/ModelKeyTable.h"

std::optional<HomeworkStatus> Homework::statusOf(const nlohmann::json& status) {
    // This check must come first, because get_ref throws when the value isn't a string.
    if (!status.is_string()) return std::nullopt;
    const auto& text = status.get_ref<const std::string&>();
    if (text == "0") return HomeworkStatus::notSubmitted;
    // Two codes share one state, so the server's own code can't be recovered from the enum.
    if (text == "1" || text == "2") return HomeworkStatus::submitted;
    if (text == "3") return HomeworkStatus::reviewed;
    return std::nullopt;
}

const ModelKeyTable& Homework::keyTable() const {
    using T = Homework;
    static const ModelKeyTable table = ModelKeyTable("Homework")
                                           .key("jobId", &T::jobId_)
                                           .key("jobTitle", &T::jobTitle_)
                                           .key("jobDesc", &T::jobDesc_)
                                           .key("begDate", &T::begDate_)
                                           .key("endDate", &T::endDate_)
                                           .key("score", &T::score_)
                                           .convert<T>("status",
                                                       [](T& homework, const nlohmann::json& v) {
                                                           // An unknown text such as "7" gives nullopt, so the
                                                           // assignment is skipped and status_ keeps its value.
                                                           if (auto status = statusOf(v))
                                                               homework.status_ = *status;
                                                       })
                                           .key("remark", &T::remark_);
    return table;
}
