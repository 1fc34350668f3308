/*
 * Checks the pick and send calls of KibHTTPEngine with the same kind of table: a lambda makes the
 * call, and the row states the payload that must go out and the value that must come back. The
 * shared records below are both the source of the models and the expected payload parts, so a row
 * shows which keys of a model a call sends and which it leaves out.
 */
#include "app/support/WrapperTable.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/model/KibUserPick.h"
#include "app/transfer/model/KibUserSend.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using TransferWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;

json text(const std::string& t) {
    return t;
}

// The five keys that travel as the record of a pick. pick() adds trainId and pickStatus to the
// model, and neither may show up in here: trainId is sent as a separate element and pickStatus not
// at all.
const json kPickRecord = {{"arrivalDate", 1765780000000},
                          {"transportation", "高铁"},
                          {"arivalAddr", "南站"},
                          {"remark", "两人同行"},
                          {"vehicleTrips", "G1234"}};
// sRemark is null on purpose for the comparison: the key must still be sent, with null as its
// value.
const json kSendRecord = {{"sArrivalDate", 1766100000000},
                          {"sTransportation", "飞机"},
                          {"sArivalAddr", "机场T2"},
                          {"sRemark", nullptr},
                          {"sVehicleTrips", "CA1502"}};
// Kept apart from kSendRecord because applySend and updateSend leave these two keys out, while
// receiptSendWithClassId sends nothing else of the model.
const json kDeparture = {{"sDepartureTime", 1766090000000}, {"sDepartureAddr", "培训中心东门"}};

// Works on a copy, since the shared record is also the expected payload and must not gain the
// extra keys.
std::shared_ptr<KibPick> pick() {
    json value = kPickRecord;
    value["trainId"] = "c1001";
    value["pickStatus"] = "1";
    return makeModel<KibPick>(value);
}
// update() merges the departure keys into the copy, so the model holds eight values: five from the
// record, two from the departure and trainId.
std::shared_ptr<KibSend> send() {
    json value = kSendRecord;
    value.update(kDeparture);
    value["trainId"] = "c1001";
    return makeModel<KibSend>(value);
}

class TransferWrappersTest : public WrapperTableTest {};

// The error text is null in all of these rows. Where a completion takes a string, it must get
// "success" whether the reply is null or an empty object.
TEST_F(TransferWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const std::vector<WrapperRow> rows = {
        {"applyPick",
         "60001",
         "kib.pick.applypick",
         {kUser, "c1001", kPickRecord},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.applyPick(pick(), reading<std::string>(got, text), error);
         }},
        {"applyPick (no pick)",
         "60001",
         "kib.pick.applypick",
         {kUser, "", nullptr},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // A null pick does not stop the request: the class id becomes an empty string and the
             // record null.
             return e.applyPick(nullptr, reading<std::string>(got, text), error);
         }},
        {"applySend",
         "60001",
         "kib.pick.applysend",
         {kUser, "c1001", kSendRecord},
         json::object(),
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // The model given here has departure values too, and the payload must not contain
             // them.
             return e.applySend(send(), reading<std::string>(got, text), error);
         }},
        {"getPickInfoWithClassId",
         "60001",
         "kib.pick.pickinfo",
         {kUser, "c1001"},
         {{"pickStatus", "2"}, {"arivalAddr", "南站"}},
         "南站",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.getPickInfoWithClassId(
                 "c1001",
                 reading<std::shared_ptr<KibPick>>(got,
                                                   [](auto& p) { return keyOf(p, "arivalAddr"); }),
                 error);
         }},
        {"getSendInfoWithClassId",
         "60001",
         "kib.pick.sendinfo",
         {kUser, ""},
         {{"sendStatus", "1"}, {"sArivalAddr", "机场T2"}},
         "机场T2",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // Without a class id the request still goes out, with an empty string in its place.
             return e.getSendInfoWithClassId(
                 std::nullopt,
                 reading<std::shared_ptr<KibSend>>(got,
                                                   [](auto& s) { return keyOf(s, "sArivalAddr"); }),
                 error);
         }},
        {"receiptPickWithClassId",
         "60001",
         "kib.pick.receiptpick",
         {"10002", "c1001"},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // The call takes the class before the user, the payload has the user first. The user
             // given replaces kUser, which the apply and refuse calls send.
             return e.receiptPickWithClassId("c1001", "10002", reading<std::string>(got, text),
                                             error);
         }},
        {"receiptSendWithClassId",
         "60001",
         "kib.pick.receiptsend",
         {"10002", "c1001", kDeparture},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // Of the eight values in the model just the two departure keys are sent.
             return e.receiptSendWithClassId("c1001", "10002", send(),
                                             reading<std::string>(got, text), error);
         }},
        {"refusePickWithClassId",
         "60001",
         "kib.pick.refusepick",
         {kUser, "c1001"},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.refusePickWithClassId("c1001", reading<std::string>(got, text), error);
         }},
        {"refuseSendWithClassId",
         "60001",
         "kib.pick.refusesend",
         {kUser, "c1001"},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.refuseSendWithClassId("c1001", reading<std::string>(got, text), error);
         }},
        {"updatePick",
         "60001",
         "kib.pick.updatepick",
         {kUser, "c1001", kPickRecord},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // Same payload as applyPick; the service method alone tells the two apart.
             return e.updatePick(pick(), reading<std::string>(got, text), error);
         }},
        {"updateSend",
         "60001",
         "kib.pick.updatesend",
         {kUser, "c1001", kSendRecord},
         nullptr,
         "success",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.updateSend(send(), reading<std::string>(got, text), error);
         }},
        {"getUserPickInfoWithClassId",
         "60001",
         "kib.pick.userpickinfo",
         {"10002", "c1001"},
         {{"userId", "10002"}, {"userName", "李明"}},
         "李明",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             return e.getUserPickInfoWithClassId(
                 "c1001", "10002",
                 reading<std::shared_ptr<KibUserPick>>(
                     got, [](auto& p) { return keyOf(p, "userName"); }),
                 error);
         }},
        {"getUserSendInfoWithClassId",
         "60001",
         "kib.pick.usersendinfo",
         {"", "c1001"},
         {{"userId", "10003"}, {"userName", "张华"}},
         "张华",
         nullptr,
         [](Engine& e, TransferWrappersGot got, Error error) {
             // A missing user is sent as an empty string and not replaced by kUser. The name is
             // then read from whatever user the reply describes.
             return e.getUserSendInfoWithClassId(
                 "c1001", std::nullopt,
                 reading<std::shared_ptr<KibUserSend>>(
                     got, [](auto& s) { return keyOf(s, "userName"); }),
                 error);
         }},
    };
    runTable(rows);
}

}  // namespace
}  // namespace gateway::test
