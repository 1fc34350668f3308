// kib: the application on the terminal, on its embedded demo servers unless the settings point
// elsewhere. See HostOptions.h for the command line and "help" at the prompt for the commands.

#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/HostApp.h"
#include "host/HostOptions.h"

// The process runs some two hundred threads (the embedded demo's server pools, the HTTP and
// socket workers), and glibc gives each thread that allocates an arena of its own, up to eight a
// core. Each arena keeps what its threads freed, so over a long use the memory touched grows as
// more of those threads take their turn, while what is in use stays flat. Two arenas (the main
// thread's and one the workers share) keep that retained memory bounded.
constexpr int kMallocArenas = 2;

int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, kMallocArenas);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = host::HostOptions::parse(arguments);
    if (!parsed.options) {
        if (!parsed.problem.empty()) std::cerr << "kib: " << parsed.problem << "\n";
        (parsed.problem.empty() ? std::cout : std::cerr) << host::HostOptions::usage();
        return parsed.problem.empty() ? 0 : 2;
    }
    host::HostApp app(std::move(*parsed.options));
    return app.run(std::cout, std::cerr);
}
