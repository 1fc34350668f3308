// The community's detail pages that other subsystems and the community's lists open by class
// name, with their listener.
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/detail/ZoneGreatCommentViewController.h"
#include "app/community/detail/ZoneGreatDetailViewController.h"
#include "app/community/model/ZoneTopic.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Json.h"

namespace {

// {"section", "row"} as the lists hand it over.
std::optional<platform::IndexPath> indexPathArgument(const KibPageArguments& arguments,
                                                     std::string_view key) {
    const auto& value = KibPageRegistry::argument(arguments, key);
    // A missing or malformed index gives nullopt, and the callers then leave the page's own index
    // alone.
    if (!value.is_object()) return std::nullopt;
    // Either number may be absent and counts as 0: {"row": 3} gives row 3 of section 0.
    return platform::IndexPath::indexPathForRow(
        platform::Json::integer(value, "row").value_or(0),
        platform::Json::integer(value, "section").value_or(0));
}

// An argument that is absent or not a boolean counts as false, so openers need to pass only the
// flags they want on.
bool flagArgument(const KibPageArguments& arguments, std::string_view key) {
    return platform::Json::boolean(KibPageRegistry::argument(arguments, key)).value_or(false);
}

// Serves the plain and the modified page alike, as it takes the common base class. The topic comes
// last because setting it starts the requests.
void configureTopicDetail(ZoneCommonTopicDetailViewController& page,
                          const KibPageArguments& arguments, const KibPageLinks& links) {
    if (auto listener = links.listenerAs<ZoneTopicDetailViewControllerDelegate>())
        page.setDelegate(listener);
    if (auto index = indexPathArgument(arguments, "index")) page.setIndex(*index);
    // Only ever switches the mode on. A false argument does the same as a missing one and leaves
    // the page's default of false.
    if (flagArgument(arguments, "isPresent")) page.setIsPresent(true);
    page.setDisableGoToForum(flagArgument(arguments, "disableGoToForum"));
    const auto& topic = KibPageRegistry::argument(arguments, "topic");
    // The first source found wins: the opener's own object, then the wire form, then the bare id.
    // With the object itself, page and opener share one topic, so a change made by one is seen by
    // the other; the wire form makes a separate topic. With none of the three, nothing is loaded
    // here.
    if (auto own = links.modelAs<ZoneTopic>()) {
        page.setTopic(own);
    } else if (topic.is_object()) {
        page.setTopic(makeModel<ZoneTopic>(topic));
    } else if (auto id = platform::Json::text(KibPageRegistry::argument(arguments, "topicId"))) {
        page.setTopicId(*id);
    }
}

// The opener's own topic when it handed it over, else one made from its wire form.
std::shared_ptr<ZoneTopic> topicArgument(const KibPageArguments& arguments,
                                         const KibPageLinks& links) {
    if (auto own = links.modelAs<ZoneTopic>()) return own;
    // The key here is "zoneTopic", whereas configureTopicDetail reads "topic".
    const auto& topic = KibPageRegistry::argument(arguments, "zoneTopic");
    return topic.is_object() ? makeModel<ZoneTopic>(topic) : nullptr;
}

void configureGreatDetail(ZoneGreatDetailViewController& page, const KibPageArguments& arguments,
                          const KibPageLinks& links) {
    if (auto listener = links.listenerAs<ZoneGreatDetailViewControllerDelegate>())
        page.setDelegate(listener);
    if (auto index = indexPathArgument(arguments, "indexPath")) page.setIndexPath(*index);
    if (flagArgument(arguments, "isPresent")) page.setIsPresent(true);
    // A null result skips the setter, so the page keeps the topic it was built with.
    if (auto topic = topicArgument(arguments, links)) page.setZoneTopic(topic);
}

void configureGreatComments(ZoneGreatCommentViewController& page, const KibPageArguments& arguments,
                            const KibPageLinks& links) {
    if (auto listener = links.listenerAs<ZoneGreatCommentViewControllerDelegate>())
        page.setDelegate(listener);
    if (auto index = indexPathArgument(arguments, "indexPath")) page.setIndexPath(*index);
    // Passed on as an optional, so a missing id stays distinguishable from an empty one.
    page.setCircleId(platform::Json::text(KibPageRegistry::argument(arguments, "circleId")));
    if (auto topic = topicArgument(arguments, links)) page.setZoneTopic(topic);
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneCommonTopicDetailViewController>(
        ZoneCommonTopicDetailViewController::kClassName, &configureTopicDetail);
    // Shares its configuring function with the page above; only the class created and its name
    // differ.
    registry.registerPageClass<ZoneCommonTopicDetailModifiedViewController>(
        ZoneCommonTopicDetailModifiedViewController::kClassName, &configureTopicDetail);
    registry.registerPageClass<ZoneGreatDetailViewController>(
        ZoneGreatDetailViewController::kClassName, &configureGreatDetail);
    registry.registerPageClass<ZoneGreatDetailModifiedViewController>(
        ZoneGreatDetailModifiedViewController::kClassName, &configureGreatDetail);
    registry.registerPageClass<ZoneGreatCommentViewController>(
        ZoneGreatCommentViewController::kClassName, &configureGreatComments);
}

// A namespace-scope object, set up during static initialisation, so nobody has to call this code
// by name. Nothing refers to it from outside either, so a linker may drop it when the file sits in
// a static library.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
