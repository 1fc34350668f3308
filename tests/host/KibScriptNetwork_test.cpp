// Runs the kib binary on the network settings walk.

#include <string>

#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

TEST_F(KibScriptTest, TheNetworkWalkNamesEachSettingOnTheStatusLine) {
    const auto run = walk("network");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The start (Wi-Fi alone) is not named.
    EXPECT_EQ(out.rfind("[status] active\n", 0), 0u) << out;
    const char* const backOn =
        "> net on\nthe network is on (Wi-Fi · cellular 3G)\n[status] active · Wi-Fi · cellular "
        "3G\n";
    // Each step builds on the settings left by the ones before it, so their order matters. With
    // Wi-Fi and cellular both off the line says "no network" yet keeps the SIM; once the SIM is
    // gone and Wi-Fi alone is left, it is bare again, as at the start. The closing "net on" brings
    // up cellular 3G beside Wi-Fi, not the earlier 4G.
    const char* steps[] = {
        "> net cellular on 4G\ncellular data is on (4G)\n[status] active · Wi-Fi · cellular 4G\n",
        "> net sim 460 00\nSIM 460 00\n[status] active · Wi-Fi · cellular 4G · SIM 460 00\n",
        "> net wifi off\nWi-Fi is off\n[status] active · cellular 4G · SIM 460 00\n",
        "> net cellular off\ncellular data is off\n[status] active · no network · SIM 460 00\n",
        "> net wifi on\nWi-Fi is on\n[status] active · Wi-Fi · SIM 460 00\n",
        "> net sim none\nno SIM\n[status] active\n",
        "> net off\nthe network is off\n[status] active · no network\n",
        backOn,
    };
    std::size_t at = 0;
    for (const char* step : steps) {
        const auto found = out.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n---\n" << out;
        // The next search begins at this match, so a step printed too early is not accepted. A
        // missing step leaves the position alone, and the later ones are still checked.
        if (found != std::string::npos) at = found;
    }
}

TEST_F(KibScriptTest, AnUnknownRadioOrSimStopsTheWalkWithWhatTheCommandTakes) {
    // "46 0" breaks both lengths: two digits where the MCC needs three, one where the MNC needs at
    // least two.
    const std::pair<const char*, const char*> refusals[] = {
        {"net cellular on 5G", "! net cellular takes on 4G|3G|2G, or off\n"},
        {"net sim 46 0", "! net sim takes MCC MNC (3 and 2 or 3 digits), or none\n"},
        {"net wifi maybe", "! net wifi takes on or off\n"},
        {"net bluetooth on", "! net takes off, on, wifi, cellular or sim\n"},
    };
    for (const auto& [command, refusal] : refusals) {
        // A refusal ends the run with status 1, so each command needs a script of its own.
        const auto run = script(write("refuse.kib", std::string(command) + "\nquit\n"));
        EXPECT_EQ(run.status, 1) << run.output;
        // The bare status line after the refusal shows that the network settings stayed as they
        // started.
        EXPECT_TRUE(contains(run.output,
                             std::string("> ") + command + "\n" + refusal + "[status] active\n"))
            << run.output;
    }
}

}  // namespace
