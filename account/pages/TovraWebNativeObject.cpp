/*
 * Offers page script a fixed table of operations and forwards each to a delegate. The name list,
 * the answers query and the script object are all derived from that table, so they stay in step
 * when a row is added. A call finds its row, locks the delegate, passes the origin check and then
 * runs the row's function; if it stops on the way, the result is "". Delegate and check are read
 * from the shared state at each call, not fixed when the script object is built.
 */
#include "account/pages/TovraWebNativeObject.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/web/ScriptExport.h"

namespace {

using Delegate = TovraWebNativeObjectDelegate;
using Text = Delegate::Text;
using Forward = std::function<Text(Delegate&, const Text&)>;

struct Operation {
    const char* name;
    // Decides whether the script sees the delegate's text. It does not affect call, which returns
    // the text for any row.
    bool answers;
    Forward forward;
};

// The export protocol, one row per operation.
const std::vector<Operation>& operations() {
    // Built at first use and not changed afterwards, so the row pointers that find returns stay
    // valid.
    static const std::vector<Operation> rows = {
        {"getClientInitData", true, [](Delegate& d, const Text&) { return d.getClientInitData(); }},
        {"isNetworkAvailable", true,
         [](Delegate& d, const Text& a) { return d.isNetworkAvailable(a); }},
        {"redirectJs", false, [](Delegate& d, const Text& a) { return d.redirectJs(a); }},
        {"gatewayLogin", false, [](Delegate& d, const Text&) { return d.gatewayLogin(); }},
        {"autoLoginSuccess", false, [](Delegate& d, const Text&) { return d.autoLoginSuccess(); }},
        {"loginSuccess", false, [](Delegate& d, const Text& a) { return d.loginSuccess(a); }},
        {"methodWithJsonPara", false,
         [](Delegate& d, const Text& a) { return d.methodWithJsonPara(a); }},
        {"basicLoginCallBack", false,
         [](Delegate& d, const Text& a) { return d.basicLoginCallBack(a); }},
        {"loginWay", false, [](Delegate& d, const Text& a) { return d.loginWay(a); }},
        {"verifyMobile", false, [](Delegate& d, const Text& a) { return d.verifyMobile(a); }},
        {"getDeviceData", true, [](Delegate& d, const Text&) { return d.getDeviceData(); }},
        {"getAccessCodeData", true, [](Delegate& d, const Text&) { return d.getAccessCodeData(); }},
        {"preGetMobile", false, [](Delegate& d, const Text& a) { return d.preGetMobile(a); }},
        {"encryptParams", true, [](Delegate& d, const Text& a) { return d.encryptParams(a); }},
        {"decryptResult", true, [](Delegate& d, const Text& a) { return d.decryptResult(a); }},
        {"getCurrTimeStamp", true, [](Delegate& d, const Text&) { return d.getCurrTimeStamp(); }},
        {"delAccessCodeData", false,
         [](Delegate& d, const Text&) { return d.delAccessCodeData(); }},
        {"getUserGUID", true, [](Delegate& d, const Text&) { return d.getUserGUID(); }},
    };
    return rows;
}

const Operation* find(const std::string& name) {
    const auto& rows = operations();
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&name](const Operation& row) { return row.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<std::string>& TovraWebNativeObject::operationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& row : operations()) list.emplace_back(row.name);
        return list;
    }();
    return names;
}

// An unknown name gives false, just like a known operation without an answer.
bool TovraWebNativeObject::answers(const std::string& name) {
    const auto* row = find(name);
    return row && row->answers;
}

std::string TovraWebNativeObject::forward(const State& state, const std::string& name,
                                          const Text& argument) {
    const auto* row = find(name);
    // Locking keeps the delegate alive until the forwarded call has returned.
    auto delegate = state.delegate.lock();
    if (!row || !delegate) return "";
    // Comes before the delegate is asked anything, so a refused call has no effect on it.
    if (state.originCheck && !state.originCheck()) return "";
    return row->forward(*delegate, argument).value_or("");
}

std::string TovraWebNativeObject::call(const std::string& name, const Text& argument) {
    return forward(*state_, name, argument);
}

std::shared_ptr<platform::ScriptExport> TovraWebNativeObject::scriptObject() {
    // Built once and then reused, so script contexts created later receive the same object.
    if (export_) return export_;
    export_ = std::make_shared<platform::ScriptExport>();
    for (const auto& row : operations()) {
        const std::string name = row.name;
        const bool answers = row.answers;
        // The object answers only while this one lives; the page may outlive it.
        export_->setMethod(name, [state = state_, name,
                                  answers](const std::vector<platform::ScriptValue>& arguments) {
            // The first argument counts if it is a string. A number, an object or no argument at
            // all reaches the delegate as a missing text, and further arguments are ignored.
            Text argument;
            if (!arguments.empty() &&
                arguments.front().kind() == platform::ScriptValue::Kind::String)
                argument = arguments.front().text();
            // The delegate runs whether or not the row answers. For methodWithJsonPara, say, its
            // returned text is dropped and the script gets an empty value.
            auto answer = forward(*state, name, argument);
            return answers ? platform::ScriptValue::string(std::move(answer))
                           : platform::ScriptValue();
        });
    }
    return export_;
}
