/*
 * Builds a page of two fixed texts in code instead of from a layout resource. The builder is
 * registered under the class name at start-up; loadView() asks for that name, and the builder
 * hands its views to the page. viewDidLoad() then fills in the texts, so the views must have been
 * assigned by then.
 */
#include "app/people/release/WyxReleaseNoteViewController.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

const char* const WyxReleaseNoteViewController::kVersionHistory =
    "4.2.4(Aug 24, 2017)\n"
    "   1.培训班学习进度保存接口更换\n"
    "   2.培训班报名逻辑改造\n"
    "   3.培训班通讯录中,点击电话直接拨号\n"
    "   4.班主任兼学员角色,功能扩展\n"
    "   5.培训班管理员端评估改造\n"
    "   6.我的评论\\收藏上方样式改造\n"
    "   7.我的评论列表改造\n"
    "   8.订阅号历史文章列表改造\n"
    "   9.圈子或社区的精华标签下直接显示历史文章列表\n"
    "   10.订阅号分享后通知后台改造\n"
    "   11.线上培训班证书功能改造\n"
    "   12.订阅号支持查看外部文章\n"
    "   13.App首页轮播图支持自动轮播\n"
    "4.2.5(Sep 28, 2017)\n"
    "   1.线下课程进度\n"
    "   2.使用统计服务新增三个事件\n"
    "   3.适配iOS11\n"
    "4.2.7(Nov 16, 2017)\n"
    "   1.更换启动图4.2.9\n"
    "   1.线上课程变更   2.免密登录   3.培训班问卷";

const char* const WyxReleaseNoteViewController::kProvisionDates =
    "描述文件到期时间:Aug 22, 2018\n"
    "推送证书到期时间:Sep 23, 2018\n"
    "发布证书过期时间:Sep 20, 2018\n"
    "开发者账号到期时间:Nov 17, 2017";

// The page's layout: the history above, the certificate dates in a label below it.
struct WyxReleaseNoteViewControllerLayout {
    static platform::Nib::Objects build(platform::Object* owner) {
        const auto bounds = platform::Screen::mainScreen().bounds();
        auto view = std::make_shared<platform::View>(bounds);
        // The frames are fixed to the screen size. On a screen 667 high the text runs from 74 to
        // 557 and the label from 567 to 657, leaving a gap of 10 between them and 10 below.
        auto text = std::make_shared<platform::TextView>(
            platform::Rect(10, 74, bounds.width() - 20, bounds.height() - 184));
        text->setEditable(false);
        text->setFont(platform::Font::systemFontOfSize(14));
        auto label = std::make_shared<platform::Label>(
            platform::Rect(10, bounds.height() - 100, bounds.width() - 20, 90));
        // Zero means no line limit, which the label needs because its text holds several lines.
        label->setNumberOfLines(0);
        label->setFont(platform::Font::systemFontOfSize(13));
        view->addSubview(text);
        view->addSubview(label);
        // Only an owner of this class receives the views; with another owner the tree is still
        // built and returned, but nothing is attached.
        if (auto* page = dynamic_cast<WyxReleaseNoteViewController*>(owner)) {
            page->setView(view);
            page->textView_ = text;
            page->provisionLabel_ = label;
        }
        return {view};
    }
};

namespace {
const platform::Nib::Registration kLayout(WyxReleaseNoteViewController::kClassName,
                                          WyxReleaseNoteViewControllerLayout::build);
}  // namespace

void WyxReleaseNoteViewController::loadView() {
    platform::Nib::loadNibNamed(kClassName, this);
    // Falls back to the base class's view when the builder attached none. The two text members are
    // then still null, which is why viewDidLoad() tests them.
    if (!isViewLoaded()) platform::ViewController::loadView();
}

void WyxReleaseNoteViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945, 1));
    if (textView_) textView_->setText(kVersionHistory);
    if (provisionLabel_) provisionLabel_->setText(kProvisionDates);
}
