/*
 * Starts the command line: it runs runCli with the arguments, the standard streams and whether
 * standard error is a terminal.
 */
#include "cli/Cli.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The program name is dropped. isatty(2) tells runCli whether standard error is a terminal,
    // which is what enables the progress line.
    return zenoku::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                          ::isatty(2) == 1);
}
