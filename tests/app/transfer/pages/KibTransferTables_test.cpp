// The transfer pages' rules by table: which state a status shows, how the organiser's lists
// group and head their sections, the rows and status cells of a request, row heights, a form
// filled from a request, and the station hints over a stations file of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/pages/KibCreatePickViewController.h"
#include "app/transfer/pages/KibPickDetailViewController.h"
#include "app/transfer/pages/KibPickViewController.h"
#include "app/transfer/pages/KibPickerTipsViewController.h"
#include "app/transfer/pages/KibSendDetailViewController.h"
#include "app/transfer/pages/KibSendViewController.h"
#include "app/transfer/pages/KibTransferUserDetailViewController.h"
#include "app/transfer/pages/KibUserPickViewController.h"
#include "app/transfer/pages/KibUserSendViewController.h"
#include "app/transfer/views/KibPickStatusCell.h"
#include "app/transfer/views/KibSendStatusCell.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

using nlohmann::json;

namespace transfer::test {
namespace {

// 2017-07-14 08:30 at UTC+8.
constexpr long long kMinute = 1499992200000;

// Pins what the expected strings depend on: a sandbox of the test's own, the program's resource
// folder and a fixed time zone, so that the same dates and station names come out on every
// machine.
class KibTransferTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shared instances go first, so that nothing made under an earlier test's sandbox or
        // resources is carried into this one.
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(sandbox_);
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        // The expected times rely on this offset: time zero reads 1970-01-01 08:00 and kMinute
        // reads 08:30 only at UTC+8.
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600, "UTC+8"));
    }
    // Gives the system's zone back to whatever runs next. The resource root is not put back here;
    // SetUp sets it again before each test, which matters because the station tests point it
    // elsewhere.
    void TearDown() override {
        platform::TimeZone::setDevice(platform::TimeZone::system());
        platform::SharedInstances::resetAll();
    }
    // Which of the four states a state page shows.
    static std::string stateOf(const KibTransferStateViewController& page) {
        // A view that was never made counts as not shown, so the null check must come before
        // isHidden.
        const auto shown = [](const std::shared_ptr<platform::View>& view) {
            return view && !view->isHidden();
        };
        // The names of all visible states are joined instead of stopping at the first. A page that
        // left two views visible would give "none asked own " and match no row, and one showing
        // nothing would give an empty string. The trailing space is part of each expected value.
        std::string out;
        if (shown(page.noRequestView())) out += "none asked ";
        if (shown(page.refusedView())) out += "declined ";
        if (page.adminPage() && shown(page.adminPage()->view())) out += "organiser ";
        if (page.studentPage() && shown(page.studentPage()->view())) out += "own ";
        return out;
    }

    std::shared_ptr<platform::Sandbox> sandbox_ = platform::Sandbox::makeTemporary();
};

TEST_F(KibTransferTablesTest, TheStatusChoosesTheState) {
    // "S" stands for the status key of either side, so one table serves both pages. Only the
    // strings "0", "1" and "5" lead away from the own state. The number 0, a missing status, an
    // unknown "9" and an array all end there, while no payload at all counts as none asked.
    const struct {
        std::optional<json> payload;
        const char* state;
    } rows[] = {
        {std::nullopt, "none asked "},   {json{{"S", "0"}}, "none asked "},
        {json{{"S", "1"}}, "declined "}, {json{{"S", "5"}}, "organiser "},
        {json{{"S", "2"}}, "own "},      {json{{"S", "3"}}, "own "},
        {json{{"S", "4"}}, "own "},      {json{{"S", "9"}}, "own "},
        {json{{"S", 0}}, "own "},        {json::object(), "own "},
        {json::array(), "own "},
    };
    // The same two pages go through every row, so each step also checks that the view of the row
    // before is hidden again.
    auto pick = platform::make<KibPickViewController>();
    auto send = platform::make<KibSendViewController>();
    for (const auto& row : rows) {
        // Renames "S" to the key of the side under test. An object without "S" and the array come
        // back unchanged, as only an object can take a string key.
        const auto as = [&](const char* key) {
            if (!row.payload) return json();
            json value = *row.payload;
            if (value.is_object() && value.contains("S")) {
                value[key] = value["S"];
                value.erase("S");
            }
            return value;
        };
        // No request is a null model, which differs from a model made from an empty object: the
        // first shows "none asked", the second the own state.
        pick->setPick(row.payload ? makeModel<KibPick>(as("pickStatus")) : nullptr);
        send->setSend(row.payload ? makeModel<KibSend>(as("sendStatus")) : nullptr);
        const auto shown = row.payload ? row.payload->dump() : "no request";
        EXPECT_EQ(stateOf(*pick), row.state) << shown;
        EXPECT_EQ(stateOf(*send), row.state) << shown;
    }
    // A payload that is no dictionary is an own request with empty rows.
    EXPECT_EQ(pick->studentPage()->values(),
              (std::vector<std::string>{"1970-01-01", "08:00", "其他", "", "", ""}));
    // Both embedded pages stay made, one hidden.
    EXPECT_TRUE(pick->adminPage()->view()->isHidden());
}

// A null status leaves the key out altogether, which lets a list hold both a missing status and an
// empty one.
json trainee(const std::string& name, json status) {
    json record = {{"userName", name}};
    if (!status.is_null()) record["userStatus"] = status;
    return record;
}

TEST_F(KibTransferTablesTest, TheListsGroupByStatusInTheirOwnOrderAndDropTheRest) {
    // Ten entries, of which few may be listed: unknown, empty and missing statuses, the number 3
    // in place of the string, and an entry that is no object. The string "3" occurs twice, for a
    // and i.
    const json list = {trainee("a", "3"), trainee("b", "4"),
                       trainee("c", "0"), trainee("d", "5"),
                       trainee("e", ""),  trainee("f", nullptr),
                       trainee("g", "9"), trainee("h", 3),
                       trainee("i", "3"), json(7)};
    auto pick = platform::make<KibUserPickViewController>();
    pick->setPick(makeModel<KibPick>({{"pickStatus", "5"}, {"userPSVo", list}}));
    // Both pages get the same list but head it differently: the pick page starts with 行程变更, the
    // send page with 需要接送站.
    EXPECT_EQ(pick->sectionTitles(), (std::vector<std::string>{"行程变更", "需要接送站", "待定"}));
    // The two are a and i. Had the numeric 3 of h been taken for the string, there would be three.
    EXPECT_EQ(pick->sections()[1].size(), 2u);
    // The empty view may be missing or merely hidden; either is right while there are people to
    // list.
    EXPECT_TRUE(pick->emptyView() == nullptr || pick->emptyView()->isHidden());
    auto send = platform::make<KibUserSendViewController>();
    send->setSend(makeModel<KibSend>({{"sendStatus", "5"}, {"userPSVo", list}}));
    EXPECT_EQ(send->sectionTitles(), (std::vector<std::string>{"需要接送站", "行程变更", "待定"}));
    // Headers: the status name on the left, the head count with 人 on the right.
    for (auto* page : {static_cast<KibTransferUserListViewController*>(pick.get()),
                       static_cast<KibTransferUserListViewController*>(send.get())}) {
        // Section 0 is a different status on each page, so the header is compared with the page's
        // own title and group size and not with fixed text.
        auto header = page->tableView_viewForHeaderInSection(*page->table(), 0);
        ASSERT_EQ(header->subviews().size(), 2u);
        // A cast to a reference throws on a wrong type, so a subview that is no label fails the
        // test here instead of being read through a null pointer.
        const auto& title = dynamic_cast<platform::Label&>(*header->subviews()[0]);
        const auto& count = dynamic_cast<platform::Label&>(*header->subviews()[1]);
        EXPECT_EQ(
            title.text() + " " + count.text(),
            page->sectionTitles()[0] + " " + std::to_string(page->sections()[0].size()) + "人");
    }
    EXPECT_EQ(
        pick->tableView_viewForHeaderInSection(*pick->table(), 1)->subviews()[1]->frame().origin.x,
        200);
}

TEST_F(KibTransferTablesTest, AListWithNobodyShowsItsEmptyText) {
    // Five ways to have nobody to list: a null list, no list key at all, an empty list, a list
    // whose entries are not objects, and one person whose status "5" belongs to no section.
    const struct {
        json userPSVo;
        bool absent;
    } rows[] = {{json(), false},
                {json(), true},
                {json::array(), false},
                {json::array({1, "x", json::array()}), false},
                {json::array({trainee("d", "5")}), false}};
    for (const auto& row : rows) {
        auto pick = platform::make<KibUserPickViewController>();
        auto send = platform::make<KibUserSendViewController>();
        // Both status keys sit in one payload, since each model is built from the same object.
        json payload = {{"pickStatus", "5"}, {"sendStatus", "5"}};
        if (!row.absent) payload["userPSVo"] = row.userPSVo;
        pick->setPick(makeModel<KibPick>(payload));
        send->setSend(makeModel<KibSend>(payload));
        // Stops the test when a label is missing, because the next lines read through both
        // pointers.
        ASSERT_TRUE(pick->emptyLabel() && send->emptyLabel()) << payload;
        EXPECT_EQ(pick->emptyLabel()->text(), "目前还没有接站申请") << payload;
        EXPECT_EQ(send->emptyLabel()->text(), "目前还没有送站申请") << payload;
        EXPECT_TRUE(pick->sections().empty());
    }
}

TEST_F(KibTransferTablesTest, DetailRowsShowTheEpochAndOtherForUnknownTransport) {
    const auto& side = KibTransferSide::pick();
    // Only "03" among these codes has a name of its own; "1", "04", an empty code and no code all
    // read 其他. The 999 milliseconds added to kMinute do not change 08:30. Values of the wrong type
    // count as absent: the number 1234 gives an empty trip, and a time written as a string gives
    // the epoch, 1970-01-01 08:00.
    const struct {
        json request;
        std::vector<std::string> values;
    } rows[] = {
        {json::object(), {"1970-01-01", "08:00", "其他", "", "", ""}},
        {{{"transportation", "1"}}, {"1970-01-01", "08:00", "其他", "", "", ""}},
        {{{"transportation", "04"}}, {"1970-01-01", "08:00", "其他", "", "", ""}},
        {{{"transportation", ""}}, {"1970-01-01", "08:00", "其他", "", "", ""}},
        {{{"arrivalDate", kMinute + 999},
          {"transportation", "03"},
          {"arivalAddr", "南站"},
          {"vehicleTrips", 1234},
          {"remark", "两人"}},
         {"2017-07-14", "08:30", "汽车", "南站", "", "两人"}},
        {{{"arrivalDate", "1499992200000"}}, {"1970-01-01", "08:00", "其他", "", "", ""}},
    };
    for (const auto& row : rows) {
        // The raw pointer is good only within this expression, as the temporary model lives until
        // its end.
        EXPECT_EQ(
            KibTransferDetailViewController::valuesOf(makeModel<KibPick>(row.request).get(), side),
            row.values)
            << row.request;
    }
    // Two spaces separate name and number, and they stay when both are null.
    EXPECT_EQ(KibPickStatusCell::contactText(nullptr, nullptr), "接送站联系人：  ");
    // The organiser's rows: the shared month-day formatter, the epoch for no time.
    EXPECT_EQ(KibTransferUserDetailViewController::valuesOf(
                  makeModel<KibUserPick>(json{{"company", "市供电公司"}}).get(), side),
              (std::vector<std::string>{"市供电公司", "", "01-01 08:00", "", "", ""}));
}

TEST_F(KibTransferTablesTest, StatusCellsAndTheirRowHeightsFollowTheStatus) {
    KibPickStatusCell pick;
    // With status "2" the label takes 40 points, and the time and contact lines are shown as well.
    pick.setStatus("2", kMinute, "刘师傅", "139");
    EXPECT_FALSE(pick.timeLabel()->isHidden());
    EXPECT_EQ(pick.statusLabel()->text(), KibPickStatusCell::kArranged);
    EXPECT_EQ(pick.statusLabel()->frame().size.height, 40);
    EXPECT_EQ(pick.timeLabel()->text(), "受理时间：2017-07-14 08:30");
    EXPECT_EQ(pick.userLabel()->text(), "接送站联系人：刘师傅  139");
    // The cell still holds the arranged state from above, so these statuses must also hide the two
    // lines and stretch the label to 100, the full height of the pick row in the table below.
    for (const char* waiting : {"3", "4"}) {
        pick.setStatus(waiting, nullptr, nullptr, nullptr);
        EXPECT_TRUE(pick.timeLabel()->isHidden() && pick.userLabel()->isHidden());
        EXPECT_EQ(pick.statusLabel()->text(), KibPickStatusCell::kWaiting);
        EXPECT_EQ(pick.statusLabel()->frame().size.height, 100);
    }
    // An unknown status counts as waiting even when a time and a contact come with it.
    pick.setStatus("9", kMinute, "x", "y");
    EXPECT_EQ(pick.statusLabel()->text(), KibPickStatusCell::kWaiting);

    KibSendStatusCell send;
    // The departure is 60000 milliseconds, one minute, after the confirmation, so 08:30 and 08:31
    // show that the two times are not mixed up. The missing name leaves the two separating spaces
    // before 139.
    send.setStatus("2", kMinute, nullptr, "139", kMinute + 60000, "东门");
    EXPECT_TRUE(send.statusLabel()->isHidden());
    EXPECT_FALSE(send.departureView()->isHidden());
    EXPECT_EQ(send.timeLabel()->text(), "确认时间：2017-07-14 08:30");
    EXPECT_EQ(send.userLabel()->text(), "接送站联系人：  139");
    EXPECT_EQ(send.departureTimeLabel()->text(), "2017-07-14 08:31");
    EXPECT_EQ(send.departureAddrLabel()->text(), "东门");
    send.setStatus("3", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(send.statusLabel()->isHidden());
    EXPECT_TRUE(send.departureView()->isHidden() && send.timeLabel()->isHidden());
    // The departure view belongs to status "2" alone; an unknown status with a time does not bring
    // it back.
    send.setStatus("7", kMinute, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(send.departureView()->isHidden());

    // Only a send with status "2" needs 140 points, the one case that also shows the departure
    // view. Everything else, unknown "8" included, is 100.
    const struct {
        const char* status;
        double pick;
        double send;
    } heights[] = {{"2", 100, 140}, {"3", 100, 100}, {"4", 100, 100}, {"8", 100, 100}};
    auto pickPage = platform::make<KibPickDetailViewController>();
    auto sendPage = platform::make<KibSendDetailViewController>();
    for (const auto& row : heights) {
        pickPage->setPick(makeModel<KibPick>({{"pickStatus", row.status}}));
        sendPage->setSend(makeModel<KibSend>({{"sendStatus", row.status}}));
        // Section 2, row 0 is the status row on both pages.
        EXPECT_EQ(pickPage->tableView_heightForRowAtIndexPath(*pickPage->detailTable(), {2, 0}),
                  row.pick)
            << row.status;
        EXPECT_EQ(sendPage->tableView_heightForRowAtIndexPath(*sendPage->detailTable(), {2, 0}),
                  row.send)
            << row.status;
    }
}

TEST_F(KibTransferTablesTest, AWrappedRemarkOrALongCompanyMakesItsRowTaller) {
    // 15-point wide characters: twelve to a line of 190 points, 18 points a line.
    const std::string twelve = "一二三四五六七八九十一二";
    // 44 is the least height: an empty text and a single line of 18 both stay at it.
    EXPECT_EQ(KibTransferText::rowHeight(""), 44);
    EXPECT_EQ(KibTransferText::rowHeight(twelve), 44);
    // 37 characters need a fourth line, and 4 × 18 = 72.
    EXPECT_EQ(KibTransferText::rowHeight(twelve + twelve + twelve + "末"), 72);
    auto page = platform::make<KibPickDetailViewController>();
    page->setPick(makeModel<KibPick>({{"pickStatus", "3"}, {"remark", twelve + twelve + twelve}}));
    // Row 5 of section 1 is the remark: 36 characters fill three lines, 3 × 18 = 54. Row 4, next
    // to it, keeps 44, so only the wrapped row grows.
    EXPECT_EQ(page->tableView_heightForRowAtIndexPath(*page->detailTable(), {1, 5}), 54);
    EXPECT_EQ(page->tableView_heightForRowAtIndexPath(*page->detailTable(), {1, 4}), 44);
    // 26 characters wrap to a third line, hence 54 below. The string is copied, so it outlives the
    // model it came from.
    const auto company = KibTransferUserDetailViewController::valuesOf(
        makeModel<KibUserPick>(json{{"company", twelve + twelve + "公司"}}).get(),
        KibTransferSide::pick())[0];
    EXPECT_EQ(KibTransferText::rowHeight(company), 54);
}

TEST_F(KibTransferTablesTest, AFormFilledFromARequestKeepsTheOtherCodeAndNoTime) {
    auto form = platform::make<KibCreatePickViewController>();
    // Filling the form from a request turns it into an update, which also changes its title.
    // Unlike the detail rows, the form leaves date and time empty when there is none, so the epoch
    // is not offered as a value. The numeric 12 is dropped as in the detail rows.
    form->setPick(makeModel<KibPick>(
        {{"transportation", "04"}, {"arivalAddr", "南站"}, {"vehicleTrips", 12}}));
    EXPECT_TRUE(form->isUpdate());
    EXPECT_EQ(form->title(), "修改接站信息");
    EXPECT_EQ(form->values(), (std::map<std::string, std::string>{{"arrivalDate", ""},
                                                                  {"arrivalTime", ""},
                                                                  {"transportation", "04"},
                                                                  {"arivalAddr", "南站"},
                                                                  {"vehicleTrips", ""},
                                                                  {"remark", ""}}));
    // The row is asked for first so that its cell exists when cellAt reads it. The form holds the
    // code "04" while the cell shows its name.
    form->tableView_cellForRowAtIndexPath(*form->table(), {2, 0});
    EXPECT_EQ(form->cellAt(2)->textView()->text(), "其他");
    // One timestamp fills two fields, date and time. The unknown code "9" becomes empty here,
    // whereas "04" above was kept.
    const auto send = KibTransferFormViewController::valuesOf(
        makeModel<KibSend>({{"sArrivalDate", kMinute}, {"sTransportation", "9"}}).get(),
        KibTransferSide::send());
    EXPECT_EQ(send.at("sArrivalDate"), "2017-07-14");
    EXPECT_EQ(send.at("sArrivalTime"), "08:30");
    EXPECT_EQ(send.at("sTransportation"), "");
}

TEST_F(KibTransferTablesTest, ACallAddressKeepsTheNumberOneComponent) {
    // Digits, "-" and "." pass through; a space, "/", "?", "=", "#" and "+" are percent-escaped.
    // Left as they are, "/", "?" and "#" would start a path, a query or a fragment, and the
    // address would no longer be just the number.
    const struct {
        const char* stored;
        const char* address;
    } rows[] = {
        {"13800001002", "tel://13800001002"},
        {"010-6512.3456", "tel://010-6512.3456"},
        {"", "tel://"},
        {"138 0000", "tel://138%200000"},
        {"1/../sms?body=x#y", "tel://1%2F..%2Fsms%3Fbody%3Dx%23y"},
        {"+8613800001002", "tel://%2B8613800001002"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KibTransferUserDetailViewController::telephoneAddress(row.stored), row.address);
}

// Adds a stations file written by the test itself and a search over it, on top of the sandbox and
// zone set up above.
class KibPickerTipsTest : public KibTransferTablesTest {
  protected:
    // Points the bundle at a folder inside the sandbox, leaving the program's own resources alone.
    // A second call overwrites the file. The stream is a temporary, so it is closed, and the text
    // written out, before anything reads the file.
    void useStations(const std::string& xml) {
        const auto folder = sandbox_->temporary() / "bundle";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "stations.xml") << xml;
        platform::Bundle::main().setResourceRoot(folder);
    }
    // Searches with a new controller each time, so no result is left over from another keyword.
    // The block is set before the keyword because setting the keyword runs the search, and it must
    // be called exactly when the list ends up empty.
    std::vector<std::string> hints(const std::string& keyword) {
        auto tips = platform::make<KibPickerTipsViewController>();
        tips->view();
        bool none = false;
        tips->setNoResultBlock([&none] { none = true; });
        tips->setKeyword(keyword);
        EXPECT_EQ(none, tips->dataList().empty()) << keyword;
        return tips->dataList();
    }
};

TEST_F(KibPickerTipsTest, EveryNameContainingTheTextInFileOrderWithRepeats) {
    // Names are trimmed, and the blank and empty items vanish. That is why the keyword " " finds
    // only Nanjing South, whose space is inside the name. Matching respects case, so "Nanjing"
    // misses "nanjing". The empty keyword gives nothing, although every name contains it.
    useStations(
        "<list><string-array><item>Nanjing South</item><item>北京南站</item>"
        "<item>  南京南站 \n</item><item>   </item><item/><item>北京南站</item>"
        "<item>nanjing</item></string-array></list>");
    const struct {
        const char* keyword;
        std::vector<std::string> names;
    } rows[] = {
        {"南站", {"北京南站", "南京南站", "北京南站"}},
        {"Nanjing", {"Nanjing South"}},
        {"NANJING", {}},
        {"南京南站", {"南京南站"}},
        {" ", {"Nanjing South"}},
        {"", {}},
        {"上海", {}},
    };
    for (const auto& row : rows) EXPECT_EQ(hints(row.keyword), row.names) << row.keyword;
}

TEST_F(KibPickerTipsTest, ASingleItemIsAListOfOneAndNoFileGivesNoHints) {
    useStations("<r><string-array><item>杭州东站</item></string-array></r>");
    EXPECT_EQ(hints("杭州"), (std::vector<std::string>{"杭州东站"}));
    // The closing tag of the root is missing. Such a file gives no names at all, not even the item
    // that is complete.
    useStations("<r><string-array><item>杭州东站</item></string-array>");
    EXPECT_EQ(hints("杭州"), std::vector<std::string>{});
    // A folder that does not exist behaves like an unreadable file: an empty list, and no
    // exception.
    platform::Bundle::main().setResourceRoot(sandbox_->temporary() / "nowhere");
    EXPECT_EQ(hints("杭州"), std::vector<std::string>{});
    EXPECT_TRUE(KibPickerTipsViewController::stationsFromResource().empty());
}

TEST_F(KibPickerTipsTest, TheAppsStationsKeepTheirRepeatsAndDropTheirBlanks) {
    // Reads the program's own file, since SetUp set the root to its resources and this test does
    // not call useStations. The exact counts tie the test to that file: dropping repeats would
    // turn the 2 into 1.
    const auto names = KibPickerTipsViewController::stationsFromResource();
    EXPECT_EQ(std::count(names.begin(), names.end(), "南京南站"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "长途汽车站"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), ""), 0);
}

}  // namespace
}  // namespace transfer::test
