// kib: the application on the terminal, on its embedded demo servers unless the settings point
// elsewhere. See HostOptions.h for the command line and "help" at the prompt for the commands.

#include <iostream>
#include <string>
#include <vector>

#include "host/HostApp.h"
#include "host/HostOptions.h"

int main(int argc, char** argv) {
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
