#include "CommandLine.h"

#include <optional>

namespace {

// "--name value" or "--name=value"; i moves past what was taken.
std::optional<std::string> valueOf(const std::string &name,
                                   const std::vector<std::string> &arguments, std::size_t &i,
                                   bool &missing)
{
    const std::string &argument = arguments[i];
    missing = false;
    if (argument == name) {
        if (i + 1 >= arguments.size()) {
            missing = true;
            return std::nullopt;
        }
        return arguments[++i];
    }
    if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
        argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

const std::string &CommandLine::usage()
{
    static const std::string text =
        "用法：tarvello-takeoff [清单.csv]\n"
        "      tarvello-takeoff --export 输出文件 清单.csv [--customer 客户] [--date 日期] "
        "[--note 备注]\n"
        "\n"
        "不带 --export 时打开重量清单窗口。\n"
        "\n"
        "  --export 输出文件 清单.csv\n"
        "                 把清单转换为输出文件，不打开窗口，也不需要显示器；\n"
        "                 输出文件的扩展名决定格式：\n"
        "                   .csv   清单文件（各项重量和金额重新计算）\n"
        "                   .xlsx  Excel 工作簿（带合计行）\n"
        "                   .pdf   A4 报价单\n"
        "  --customer 客户  报价单上的客户（仅 .pdf）\n"
        "  --date 日期      报价单上的日期（仅 .pdf）\n"
        "  --note 备注      报价单上的备注（仅 .pdf）\n"
        "  -h, --help       显示本说明\n"
        "\n"
        "清单有任何错误行或无法读取时不写出输出文件（已有的输出文件保持不变），\n"
        "每个问题连同行号、字段和原因写到标准错误输出。\n"
        "\n"
        "退出码：0 成功（有警告也算成功）；1 清单有误或无法读写；2 用法错误。\n";
    return text;
}

CommandLine CommandLine::failed(std::string error)
{
    CommandLine line;
    line.m_action = Action::UsageError;
    line.m_error = std::move(error);
    return line;
}

CommandLine CommandLine::parse(const std::vector<std::string> &arguments)
{
    CommandLine line;
    Seen seen;
    bool endOfOptions = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (endOfOptions || argument.empty() || argument[0] != '-' || argument == "-") {
            positional.push_back(argument);
        } else if (argument == "--") {
            endOfOptions = true;
        } else if (argument == "-h" || argument == "--help") {
            line.m_action = Action::ShowHelp;
            return line;
        } else if (std::string error = line.takeOption(arguments, i, seen); !error.empty()) {
            return failed(std::move(error));
        }
    }
    return line.finished(std::move(positional), seen);
}

std::string CommandLine::takeOption(const std::vector<std::string> &arguments, std::size_t &i,
                                    Seen &seen)
{
    bool missing = false;
    if (auto value = valueOf("--export", arguments, i, missing)) {
        if (seen.exporting)
            return "--export 只能给一次";
        seen.exporting = true;
        m_output = *value;
        return {};
    }
    if (missing)
        return "--export 后面缺少输出文件";
    bool known = false;
    std::string error = takeQuoteOption(arguments, i, seen, known);
    if (error.empty() && !known)
        return "未知选项：" + arguments[i];
    return error;
}

std::string CommandLine::takeQuoteOption(const std::vector<std::string> &arguments, std::size_t &i,
                                         Seen &seen, bool &known)
{
    bool missing = false;
    for (auto [name, target] : {std::pair{"--customer", &m_customer}, std::pair{"--date", &m_date},
                                std::pair{"--note", &m_note}}) {
        if (auto value = valueOf(name, arguments, i, missing)) {
            *target = *value;
            known = seen.quoteOptions = true;
            return {};
        }
        if (missing)
            return std::string(name) + " 后面缺少内容";
    }
    return {};
}

CommandLine CommandLine::finished(std::vector<std::string> positional, const Seen &seen)
{
    if (seen.exporting)
        return exporting(std::move(positional), seen);
    if (seen.quoteOptions)
        return failed("--customer、--date 和 --note 只用于 --export");
    m_files = std::move(positional);
    return std::move(*this);
}

CommandLine CommandLine::exporting(std::vector<std::string> positional, const Seen &seen)
{
    if (positional.empty())
        return failed("缺少要转换的清单文件");
    if (positional.size() > 1)
        return failed("--export 一次只转换一个清单文件");
    const std::optional<ExportFormat> format = exportFormatForPath(m_output);
    if (!format)
        return failed("输出文件的扩展名须为 .csv、.xlsx 或 .pdf：" + m_output);
    if (seen.quoteOptions && *format != ExportFormat::Pdf)
        return failed("--customer、--date 和 --note 只用于 .pdf 报价单");
    m_action = Action::Export;
    m_format = *format;
    m_input = positional.front();
    return std::move(*this);
}
