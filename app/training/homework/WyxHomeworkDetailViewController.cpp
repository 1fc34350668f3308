/*
 * Shows a homework's title and period above a web view with its description. viewDidLoad makes the
 * views and setHomework fills them, so the view must be loaded before a homework is given. The
 * period text comes from the list cell's helper, which keeps the two screens alike.
 */
#include "app/training/homework/WyxHomeworkDetailViewController.h"

#include "app/training/homework/WyxHomeworkListCell.h"
#include "app/training/model/Homework.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"

using platform::Rect;

void WyxHomeworkDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const double width = view()->bounds().width();
    titleLabel_ = std::make_shared<platform::Label>(Rect(15, 15, width - 30, 24));
    titleLabel_->setFont(platform::Font::boldSystemFontOfSize(17));
    titleLabel_->setNumberOfLines(0);
    periodLabel_ = std::make_shared<platform::Label>(Rect(15, 45, width - 30, 18));
    periodLabel_->setFont(platform::Font::systemFontOfSize(13));
    periodLabel_->setTextColor(platform::Color::colorWithWhite(0.467, 1));
    // Starts below the period label, which ends at 45 + 18 = 63, and takes the rest of the height.
    webView_ =
        std::make_shared<platform::WebView>(Rect(0, 75, width, view()->bounds().height() - 75));
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    webView_->setScriptsEnabled(false);
    webView_->scrollView()->setBounces(false);
    view()->addSubview(titleLabel_);
    view()->addSubview(periodLabel_);
    view()->addSubview(webView_);
}

void WyxHomeworkDetailViewController::setHomework(std::shared_ptr<Homework> homework) {
    homework_ = std::move(homework);
    // A null homework is stored, but the labels and the web view keep what they showed.
    if (!homework_) return;
    titleLabel_->setText(platform::Json::text(homework_->jobTitle()).value_or(""));
    periodLabel_->setText(WyxHomeworkListCell::periodText(*homework_));
    // A description that gives no text loads as an empty document, so one shown earlier does not
    // stay.
    webView_->loadHTMLString(platform::Json::text(homework_->jobDesc()).value_or(""), "");
}
