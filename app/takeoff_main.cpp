// Start of the take-off list program: with --export, a batch conversion that needs no window
// and no display (and, but for the PDF quote, no Qt application at all); otherwise the list
// window.

#include "BatchCommand.h"
#include "CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// The list window, on the files the command line names.
int openListWindow(int /*argc*/, char * /*argv*/[], const CommandLine & /*command*/)
{
    std::cerr << "tarvello-takeoff: 清单窗口尚未提供，请使用 --export\n\n" << CommandLine::usage();
    return BatchCommand::UsageError;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action()) {
    case CommandLine::Action::ShowHelp:
        std::cout << CommandLine::usage();
        return BatchCommand::Success;
    case CommandLine::Action::UsageError:
        std::cerr << "tarvello-takeoff: " << command.error() << "\n\n" << CommandLine::usage();
        return BatchCommand::UsageError;
    case CommandLine::Action::Export:
        return BatchCommand::run(command, std::cerr);
    case CommandLine::Action::OpenWindow:
        break;
    }
    return openListWindow(argc, argv, command);
}
