/*
 * Declares a table cell that serves two kinds of row, one for a course model and one for a
 * questionnaire model, each with its own setter and its own publish block. A block gets the ids as
 * strings and the button by reference, so its owner can act on the very button of that row. The
 * views are reachable through const accessors, which let a caller change a label or the button but
 * not put another in its place.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

// Forward declarations are enough because the header uses these types only through shared_ptr and
// references; a source file that touches their members needs the full headers.
class EvaluationCourseModel;
class EvaluationQuestionModel;

namespace platform {
class Button;
class Label;
}  // namespace platform

// A course evaluation of the summary (or, under "EvaluationQuestionTableViewCell", one of its
// questionnaires): its kind, title, participation, average and the publish switch.
class EvaluationCourseTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationCourseTableViewCell";
    static constexpr const char* kQuestionIdentifier = "EvaluationQuestionTableViewCell";
    static constexpr const char* kCourseInfo = "课程评估";
    static constexpr const char* kUnpublishedImage = "wfb-640";
    static constexpr const char* kPublishedImage = "yfb-640";
    static constexpr double kHeight = 80;

    using PublishBlock = std::function<void(const std::string& id, platform::Button& button)>;
    using QuestionPublishBlock = std::function<void(
        const std::string& classId, const std::string& projId, platform::Button& button)>;

    // Without an argument the cell takes the course identifier; a questionnaire row has to pass
    // kQuestionIdentifier, or it would be reused as a course row.
    explicit EvaluationCourseTableViewCell(const std::string& identifier = kIdentifier);

    void setModel(std::shared_ptr<EvaluationCourseModel> model);
    // The block stays until the next call replaces it, so one that captures a row's data must be
    // set again when the cell is reused.
    void setPublishBlock(PublishBlock block) { publishBlock_ = std::move(block); }
    void setQuestionModel(std::shared_ptr<EvaluationQuestionModel> model);
    void setQuestionPublishBlock(QuestionPublishBlock block) {
        questionPublishBlock_ = std::move(block);
    }
    const std::shared_ptr<platform::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<platform::Label>& rateLabel() const { return rateLabel_; }
    const std::shared_ptr<platform::Label>& averageLabel() const { return averageLabel_; }
    const std::shared_ptr<platform::Button>& publishButton() const { return publishButton_; }

    void publishMethod();

  private:
    std::shared_ptr<EvaluationCourseModel> model_;
    std::shared_ptr<EvaluationQuestionModel> questionModel_;
    PublishBlock publishBlock_;
    QuestionPublishBlock questionPublishBlock_;
    std::shared_ptr<platform::Label> infoLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> rateLabel_;
    std::shared_ptr<platform::Label> averageLabel_;
    std::shared_ptr<platform::Button> publishButton_;
};
