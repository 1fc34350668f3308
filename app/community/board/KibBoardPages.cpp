// The class boards' pages that other subsystems open by class name.
#include "app/community/board/KibTopicDetailViewController.h"
#include "app/community/board/KibTopicViewController.h"
#include "app/community/model/KibTopic.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Json.h"

namespace {

// The opener's order: the class id (which starts a fresh list), the role, the board last.
void configureBoard(KibTopicViewController& page, const KibPageArguments& arguments) {
    const auto text = [&](const char* key) {
        return platform::Json::text(KibPageRegistry::argument(arguments, key));
    };
    page.setCourseId(text("courseId").value_or(""));
    if (auto code = platform::Json::integer(KibPageRegistry::argument(arguments, "userRoleCode"));
        code && *code > 0)
        page.setUserRoleCode(static_cast<std::uint64_t>(*code));
    if (auto role = text("userRole")) page.setUserRole(*role);
    page.setTopicRequestType(text("topicRequestType").value_or(""));
}

// {"section", "row"} as the lists hand it over.
platform::IndexPath indexArgument(const KibPageArguments& arguments) {
    const auto& value = KibPageRegistry::argument(arguments, "index");
    return platform::IndexPath::indexPathForRow(
        platform::Json::integer(value, "row").value_or(0),
        platform::Json::integer(value, "section").value_or(0));
}

// The opener's order: the listener, the topic (which starts the loading), the row it came from.
void configureDetail(KibTopicDetailViewController& page, const KibPageArguments& arguments,
                     const KibPageLinks& links) {
    if (auto listener = links.listenerAs<KibTopicDetailViewControllerDelegate>())
        page.setDelegate(listener);
    const auto& topic = KibPageRegistry::argument(arguments, "topic");
    if (auto own = links.modelAs<KibTopic>()) {
        page.setTopic(own);
    } else if (topic.is_object()) {
        page.setTopic(makeModel<KibTopic>(topic));
    }
    if (platform::Json::boolean(KibPageRegistry::argument(arguments, "beginEditing"))
            .value_or(false) &&
        page.inputView())
        page.inputView()->beginEdit();
    page.setIndex(indexArgument(arguments));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<KibTopicDetailViewController>(
        KibTopicDetailViewController::kClassName, &configureDetail);
    registry.registerPageClass<KibTopicViewController>(KibTopicViewController::kClassName,
                                                       &configureBoard);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
