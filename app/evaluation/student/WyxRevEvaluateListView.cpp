/*
 * Builds and fills the header shown above each section of the evaluation list. The layout function
 * is registered under the class name, and viewFromXIB asks for that same name to get a header with
 * its subviews in place. The caller then sets the class name, the index and the model, the class
 * name before the model; a tap passes the stored index on.
 */
#include "app/evaluation/student/WyxRevEvaluateListView.h"

#include "app/evaluation/model/EvaluationStudentCourseModel.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

// The icon at the left, the prompt above the title beside it.
struct WyxRevEvaluateListViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto header = std::make_shared<WyxRevEvaluateListView>();
        // The header is 66 high: the icon leaves 18 above and below its 30, and the two labels run
        // from 12 to 54, leaving 12 at each end.
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 18, 30, 30));
        auto prompt = std::make_shared<platform::Label>(Rect(55, 12, 300, 18));
        prompt->setFont(platform::Font::systemFontOfSize(13));
        prompt->setTextColor(platform::Color::colorWithWhite(0.6));
        auto title = std::make_shared<platform::Label>(Rect(55, 34, 300, 20));
        title->setFont(platform::Font::systemFontOfSize(15));
        title->setTextColor(platform::Color::colorWithWhite(0.2));
        for (const auto& view : {std::static_pointer_cast<platform::View>(icon),
                                 std::static_pointer_cast<platform::View>(prompt),
                                 std::static_pointer_cast<platform::View>(title)}) {
            header->addSubview(view);
        }
        header->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
            header.get(), &WyxRevEvaluateListView::tapContent));
        // The header's links are weak; the icon and labels stay alive because they were added as
        // subviews above.
        header->icon_ = icon;
        header->prompt_ = prompt;
        header->title_ = title;
        return {header};
    }
};

namespace {
// Registers during static initialization, before any header is asked for by name; kClassName must
// be the same on both sides.
const platform::Nib::Registration kLayout(WyxRevEvaluateListView::kClassName,
                                          WyxRevEvaluateListViewLayout::build);
}  // namespace

WyxRevEvaluateListView::WyxRevEvaluateListView() : platform::View(Rect(0, 0, 375, kHeight)) {
    setBackgroundColor(platform::Color::whiteColor());
}

std::shared_ptr<WyxRevEvaluateListView> WyxRevEvaluateListView::viewFromXIB() {
    return UIView_Extension::viewFromXIB<WyxRevEvaluateListView>(kClassName);
}

const char* WyxRevEvaluateListView::iconOf(long long kind) {
    using M = EvaluationStudentCourseModel;
    switch (kind) {
        case M::kCourseKind:
            return "kecheng";
        case M::kPersonalKind:
            return "gexing";
        case M::kLearningKind:
            return "xuexiceng";
        case M::kOverallKind:
            return "zhengti";
        default:
            return nullptr;
    }
}

void WyxRevEvaluateListView::setModel(std::shared_ptr<EvaluationStudentCourseModel> model) {
    model_ = std::move(model);
    // A null model is stored, but the icon and texts keep what they showed before.
    if (!model_) return;
    const auto kind = model_->kind();
    const char* icon = iconOf(kind);
    // A kind without an icon clears the image, so none is left from an earlier model.
    if (auto view = icon_.lock())
        view->setImage(icon ? platform::Image::imageNamed(icon) : nullptr);
    if (auto label = prompt_.lock())
        label->setText(EvaluationStudentCourseModel::kindTitle(kind).value_or(""));
    if (auto label = title_.lock()) {
        // The overall entry has no title of its own, so the class name stands in.
        label->setText(kind == EvaluationStudentCourseModel::kOverallKind
                           ? className_
                           : model_->assessTitle().value_or(""));
    }
}

void WyxRevEvaluateListView::tapContent() {
    if (tap_) tap_(index_);
}
