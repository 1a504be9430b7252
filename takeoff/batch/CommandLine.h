#pragma once

#include "ExportFormat.h"
#include "QuoteOptions.h"

#include <string>
#include <vector>

// The program's command line: open the list window (on files, if any) or export one list
// file in batch (--export OUT IN.csv, with the quote's optional head, tax and subtotals for
// .xlsx and .pdf).
class CommandLine
{
public:
    enum class Action { OpenWindow, Export, ShowHelp, UsageError };

    // The arguments after the program name, as given (UTF-8).
    static CommandLine parse(const std::vector<std::string> &arguments);
    static const std::string &usage();

    Action action() const { return m_action; }
    const std::string &error() const { return m_error; } // UsageError: what was wrong

    const std::vector<std::string> &files() const { return m_files; } // OpenWindow
    const std::string &output() const { return m_output; }
    const std::string &input() const { return m_input; }
    ExportFormat format() const { return m_format; }
    const QuoteOptions &quote() const { return m_quote; }

private:
    // What the options have said so far, while the arguments are read.
    struct Seen
    {
        bool exporting = false;
        bool quoteOptions = false;
        bool taxRate = false;
    };

    static CommandLine failed(std::string error);
    // Takes the option at arguments[i] and its value (i moves past it); the usage error, or
    // empty.
    std::string takeOption(const std::vector<std::string> &arguments, std::size_t &i, Seen &seen);
    std::string takeQuoteOption(const std::vector<std::string> &arguments, std::size_t &i,
                                Seen &seen, bool &known);
    std::string takeQuoteText(const std::vector<std::string> &arguments, std::size_t &i,
                              bool &known);
    // --tax, --tax-rate and --subtotals, read as they are taken.
    std::string takeQuoteSetting(const std::vector<std::string> &arguments, std::size_t &i,
                                 Seen &seen, bool &known);
    // The command once every argument is read: the files to open, or the one to export.
    CommandLine finished(std::vector<std::string> positional, const Seen &seen);
    CommandLine exporting(std::vector<std::string> positional, const Seen &seen);

    Action m_action = Action::OpenWindow;
    std::string m_error;
    std::vector<std::string> m_files;
    std::string m_output;
    std::string m_input;
    ExportFormat m_format = ExportFormat::Csv;
    QuoteOptions m_quote;
};
