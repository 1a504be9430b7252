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
        "      tarvello-takeoff --export 输出文件 清单.csv [报价单选项]\n"
        "\n"
        "不带 --export 时打开重量清单窗口。\n"
        "\n"
        "  --export 输出文件 清单.csv\n"
        "                 把清单转换为输出文件，不打开窗口，也不需要显示器；\n"
        "                 输出文件的扩展名决定格式：\n"
        "                   .csv   清单文件（各项重量和金额重新计算）\n"
        "                   .xlsx  Excel 工作簿（报价单、清单，按需带汇总）\n"
        "                   .pdf   A4 报价单\n"
        "  -h, --help       显示本说明\n"
        "\n"
        "报价单选项（仅 .xlsx 和 .pdf；报价方信息取自窗口里保存的设置）：\n"
        "  --quote-no 单号   报价单号（不给则不写单号）\n"
        "  --customer 客户   客户\n"
        "  --contact 联系人  客户的联系人\n"
        "  --phone 电话      客户的电话\n"
        "  --date 日期       日期\n"
        "  --validity 有效期 报价有效期（不给则用设置里的）\n"
        "  --delivery 交货期 交货期\n"
        "  --payment 方式    付款方式\n"
        "  --note 备注       备注\n"
        "  --tax 方式        含税、不含税 或 不计税（也可写 inclusive、exclusive、none；\n"
        "                   不给则不计税）\n"
        "  --tax-rate 税率   税率，百分数，0 到 100，最多两位小数（默认 13）；\n"
        "                   只用于含税或不含税\n"
        "  --subtotals 按    汇总：牌号、截面 或 牌号,截面\n"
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
    std::string error = takeQuoteText(arguments, i, known);
    if (error.empty() && !known)
        error = takeQuoteSetting(arguments, i, seen, known);
    if (known)
        seen.quoteOptions = true;
    return error;
}

std::string CommandLine::takeQuoteText(const std::vector<std::string> &arguments, std::size_t &i,
                                       bool &known)
{
    const std::pair<const char *, std::string QuoteOptions::*> texts[] = {
        {"--quote-no", &QuoteOptions::number},   {"--customer", &QuoteOptions::customer},
        {"--contact", &QuoteOptions::contact},   {"--phone", &QuoteOptions::phone},
        {"--date", &QuoteOptions::date},         {"--validity", &QuoteOptions::validity},
        {"--delivery", &QuoteOptions::delivery}, {"--payment", &QuoteOptions::payment},
        {"--note", &QuoteOptions::note},
    };
    bool missing = false;
    for (const auto &[name, member] : texts) {
        if (auto value = valueOf(name, arguments, i, missing)) {
            m_quote.*member = *value;
            known = true;
            return {};
        }
        if (missing)
            return std::string(name) + " 后面缺少内容";
    }
    return {};
}

std::string CommandLine::takeQuoteSetting(const std::vector<std::string> &arguments, std::size_t &i,
                                          Seen &seen, bool &known)
{
    bool missing = false;
    if (auto value = valueOf("--tax", arguments, i, missing)) {
        known = true;
        const auto mode = tarvello::QuoteTax::parseMode(*value);
        if (!mode.ok())
            return "--tax 须为 含税、不含税 或 不计税（或 inclusive、exclusive、none）：" + *value;
        m_quote.taxMode = mode.value;
        return {};
    }
    if (missing)
        return "--tax 后面缺少内容";
    if (auto value = valueOf("--tax-rate", arguments, i, missing)) {
        known = seen.taxRate = true;
        const auto rate = tarvello::QuoteTax::parseRate(*value);
        if (!rate.ok())
            return "--tax-rate 须为 0 到 100 之间的百分数，最多两位小数（如 13 或 6.5）：" + *value;
        m_quote.taxRate = rate.value;
        return {};
    }
    if (missing)
        return "--tax-rate 后面缺少税率";
    if (auto value = valueOf("--subtotals", arguments, i, missing)) {
        known = true;
        const auto key = tarvello::SubtotalGroups::parseKey(*value);
        if (!key.ok())
            return "--subtotals 须为 牌号、截面 或 牌号,截面：" + *value;
        m_quote.subtotals = key.value;
        return {};
    }
    return missing ? "--subtotals 后面缺少内容" : std::string();
}

CommandLine CommandLine::finished(std::vector<std::string> positional, const Seen &seen)
{
    if (seen.exporting)
        return exporting(std::move(positional), seen);
    if (seen.quoteOptions)
        return failed("报价单选项（--customer、--tax 等）只用于 --export");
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
    if (seen.quoteOptions && *format == ExportFormat::Csv)
        return failed("报价单选项（--customer、--tax 等）只用于 .xlsx 和 .pdf，不用于 .csv");
    if (seen.taxRate && m_quote.taxMode == tarvello::QuoteTax::Mode::None)
        return failed("--tax-rate 只用于 --tax 含税 或 不含税");
    m_action = Action::Export;
    m_format = *format;
    m_input = positional.front();
    return std::move(*this);
}
