#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class EvaluationStudentCourseModel;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The header of one entry of the trainee's evaluation list, from the layout named after the
// class: the kind's icon and prompt, and the entry's title (the class's name for the overall
// entry). A tap on it hands its section to `tap`.
class WyxRevEvaluateListView : public platform::View {
  public:
    static constexpr const char* kClassName = "WyxRevEvaluateListView";
    static constexpr double kHeight = 66;

    WyxRevEvaluateListView();
    static std::shared_ptr<WyxRevEvaluateListView> viewFromXIB();

    void setClassName(std::string name) { className_ = std::move(name); }
    const std::shared_ptr<EvaluationStudentCourseModel>& model() const { return model_; }
    void setModel(std::shared_ptr<EvaluationStudentCourseModel> model);
    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    void setTap(std::function<void(long)> tap) { tap_ = std::move(tap); }
    void tapContent();

    // The icon of a kind, nothing for a kind no list shows.
    static const char* iconOf(long long kind);

  private:
    friend struct WyxRevEvaluateListViewLayout;

    std::string className_;
    std::shared_ptr<EvaluationStudentCourseModel> model_;
    long index_ = 0;
    std::function<void(long)> tap_;
    std::weak_ptr<platform::ImageView> icon_;
    std::weak_ptr<platform::Label> prompt_;
    std::weak_ptr<platform::Label> title_;
};
