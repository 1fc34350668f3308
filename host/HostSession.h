#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostCommandTable.h"
#include "platform/ui/Driver.h"

namespace host {

class EmbeddedDemo;

// One run of the application under the host: the commands a person or a script gives, the driver
// they act through, the embedded demo when there is one, and the screen read back after each.
class HostSession {
  public:
    // After a command, work due within this grace (a delayed step, a page transition's end)
    // runs before the screen is read, and what that brings in turn, for at most the longest
    // settle; repeating timers hold nothing up.
    static constexpr double kSettleGrace = 0.6;
    static constexpr double kLongestSettle = 5;
    // How long it waits at most for transfers still under way after that.
    static constexpr double kTransferWaitSeconds = 15;
    // On a virtual clock: the step a wait moves time by, and how long each step waits for
    // transfers under way before time moves on without them (a held answer must not stall it).
    static constexpr double kVirtualStep = 0.1;
    static constexpr double kVirtualStepTransferWait = 1;

    // With the standard commands.
    explicit HostSession(EmbeddedDemo* demo = nullptr);

    HostCommandTable& commands() { return commands_; }
    platform::Driver& driver() { return driver_; }
    EmbeddedDemo* demo() const { return demo_; }

    // Runs the line's command, then lets the run loop settle. The app asking to exit ends the
    // session too.
    HostCommandResult execute(std::string_view line);
    // Turns the run loop so the effects of the last step show.
    void settle();
    // Lets the app run for that long, as a person waits. On a virtual clock the time passes in
    // short steps, each after the answers already on their way came in, as they would within it.
    void pass(double seconds);
    // Timed, each command ends with the windows' layout and drawing pass (which reading the
    // screen would bring anyway) and the main thread's CPU time for all of it is kept.
    void setTimed(bool timed);
    double lastBusySeconds() const { return lastBusySeconds_; }
    // The class of the page on top, without its namespace; empty with none.
    std::string topPageName() const;
    // Ends the app and starts it again on the same sandbox, as the host sets it up; false when
    // the host gave no way to.
    using RestartHandler = std::function<void()>;
    void setRestartHandler(RestartHandler handler) { restart_ = std::move(handler); }
    bool restartApp();

    // The process exit the app asked for, if it did.
    void requestExit(int status) { exitStatus_ = status; }
    std::optional<int> exitStatus() const { return exitStatus_; }

    // The status line, then the screen as the driver reads it with its handles, then an
    // "[opened outside] ADDRESS" line (the query left out) for each address the app handed to
    // the system since the last screen.
    std::string screen();
    static std::string statusLine();
    // A line that something the app called back with after its command ended leaves for the
    // next screen, printed at its end.
    void addNote(std::string line) { notes_.push_back(std::move(line)); }

  private:
    platform::Driver driver_;
    HostCommandTable commands_;
    EmbeddedDemo* demo_;
    std::optional<int> exitStatus_;
    RestartHandler restart_;
    std::size_t openedShown_ = 0;
    std::vector<std::string> notes_;
    bool timed_ = false;
    double lastBusySeconds_ = 0;
};

}  // namespace host
