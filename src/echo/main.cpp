/*
 * Entry point of tarvolin-echo: --help prints the usage text with status 0, and a usage error
 * prints its message and the usage text with status 2.
 */
#include "echo/echo_options.h"
#include "echo/echo_run.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    try {
        const echo::TEchoOptions options = echo::ParseEchoOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.Help) {
            std::cout << echo::EchoUsage();
            return 0;
        }
        return echo::RunEcho(options, std::cout, std::cerr);
    } catch (const echo::EUsageError& error) {
        std::cerr << "tarvolin-echo: " << error.what() << '\n' << echo::EchoUsage();
        return 2;
    }
}
