#include "BatchCommand.h"

#include "AtomicFile.h"
#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "MatchingMemory.h"
#include "OrderWorkbook.h"
#include "PdfExport.h"
#include "ProblemReport.h"
#include "QuoteDetails.h"
#include "SellerSettings.h"
#include "TakeoffList.h"
#include "WorkbookFormat.h"
#include "XlsxExport.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <optional>

using namespace tarvello;

namespace {

// What every format shares: the input, the report of its problems, and the end of a run.
class BatchRun
{
public:
    BatchRun(const CommandLine &command, std::ostream &errors)
        : m_command(command)
        , m_errors(errors)
        , m_report(errors, command.input())
    {
    }

    // Reads the list as a stream; onHeader hears the extra columns before the first line. Only
    // good lines reach onLine, and only as long as the list has no error (what comes after the
    // first one is still checked and reported).
    template<typename OnLine> bool read(const ListFileReader::HeaderSink &onHeader, OnLine onLine)
    {
        if (formatOfFile(QString::fromStdString(m_command.input())) != WorkbookFormat::None)
            return readOrder(onHeader, onLine);
        std::vector<std::string> extraColumns;
        const bool readable = ListFileReader::readFile(
            m_command.input(), extraColumns,
            [&](long long, TakeoffLine &&line, const LineFigures &figures) {
                if (figures.isValid() && healthy())
                    onLine(std::move(line), figures);
            },
            [&](const ListFileProblem &problem) { m_report.report(problem); }, onHeader);
        m_report.finish();
        return readable && healthy();
    }

    bool healthy() const { return m_report.errors() == 0; }

    // A customer's workbook: its columns as the window last matched that header, else as the
    // synonyms read them; the columns understood by neither are a warning.
    bool readOrder(const ListFileReader::HeaderSink &onHeader,
                   const std::function<void(TakeoffLine &&, const LineFigures &)> &onLine)
    {
        using Kind = ListFileProblem::Kind;
        OrderOrRefusal reading = OrderWorkbook::read(QString::fromStdString(m_command.input()));
        if (const auto *why = std::get_if<QString>(&reading)) {
            m_report.report(Kind::Fatal, why->toStdString());
            m_report.finish();
            return false;
        }
        auto &order = std::get<CustomerOrder>(reading);
        if (const auto remembered = MatchingMemory::recallSaved(order.header()))
            order.setChoices(*remembered);
        ImportedOrder imported = order.convert();
        if (!imported.error.isEmpty()) {
            m_report.report(Kind::Fatal, imported.error.toStdString());
            m_report.finish();
            return false;
        }
        for (const QString &notice : imported.notices)
            m_report.report(Kind::Warning, "警告：" + notice.toStdString());
        for (const OrderRowProblem &problem : imported.problems)
            m_report.report(Kind::Error, problem.describe().toStdString());
        m_report.finish();
        if (!healthy())
            return false;
        if (onHeader)
            onHeader(imported.list.extraColumns());
        for (int line = 0; line < imported.list.size(); ++line) {
            if (imported.list.figures(line).isValid())
                onLine(TakeoffLine(imported.list.line(line)), imported.list.figures(line));
        }
        return true;
    }

    int fail(const std::string &why = std::string())
    {
        if (!why.empty())
            m_errors << m_command.output() << ": " << why << '\n';
        m_errors << "未写出 " << m_command.output() << '\n';
        m_errors.flush();
        return BatchCommand::Failure;
    }

    // A note on the output that does not keep it from being written.
    void warn(const std::string &notice)
    {
        if (notice.empty())
            return;
        m_errors << m_command.output() << ": 警告：" << notice << '\n';
        m_errors.flush();
    }

private:
    const CommandLine &m_command;
    std::ostream &m_errors;
    ProblemReport m_report;
};

int convertToCsv(const CommandLine &command, BatchRun &run)
{
    AtomicFile file(command.output());
    if (!file.open())
        return run.fail(file.error());
    const auto sink = [&file](const char *data, std::size_t size) {
        return file.write(data, size);
    };
    std::optional<ListFileWriter> writer;
    const bool good = run.read(
        [&](const std::vector<std::string> &extraColumns) { writer.emplace(sink, extraColumns); },
        [&](TakeoffLine &&line, const LineFigures &figures) { writer->writeLine(line, figures); });
    if (!good)
        return run.fail();
    if (!writer->finish() || !file.commit())
        return run.fail(file.error());
    return BatchCommand::Success;
}

QString fromLocal(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The quote as the options give it, with the seller's block from the settings (the batch
// writes no settings).
QuoteDetails quoteDetailsOf(const CommandLine &command)
{
    const QuoteOptions &options = command.quote();
    QuoteDetails details;
    details.number = fromLocal(options.number);
    details.customer = fromLocal(options.customer);
    details.customerContact = fromLocal(options.contact);
    details.customerPhone = fromLocal(options.phone);
    details.date = fromLocal(options.date);
    details.validity = fromLocal(options.validity);
    details.delivery = fromLocal(options.delivery);
    details.payment = fromLocal(options.payment);
    details.note = fromLocal(options.note);
    details.taxMode = options.taxMode;
    details.taxRate = options.taxRate;
    details.subtotals = options.subtotals;
    details.seller = SellerSettings::loadSaved();
    return details;
}

int convertToXlsx(const CommandLine &command, BatchRun &run, long long sheetLines)
{
    AtomicFile file(command.output());
    if (!file.open())
        return run.fail(file.error());
    const QuoteDetails details = quoteDetailsOf(command);
    std::optional<XlsxExport> xlsx;
    long long lines = 0;
    const bool good = run.read(
        [&](const std::vector<std::string> &extraColumns) {
            xlsx.emplace(file.asidePath(), extraColumns, details);
        },
        [&](TakeoffLine &&line, const LineFigures &figures) {
            if (++lines > sheetLines)
                return; // counted only, for the message
            xlsx->writeLine(line, figures);
        });
    if (!good)
        return run.fail();
    if (lines > sheetLines)
        return run.fail(XlsxExport::tooManyLines(lines));
    if (!xlsx->finish())
        return run.fail(xlsx->error());
    if (!file.commit())
        return run.fail(file.error());
    run.warn(xlsx->notice());
    return BatchCommand::Success;
}

int convertToPdf(const CommandLine &command, BatchRun &run)
{
    TakeoffList list;
    long long lines = 0;
    const bool good = run.read({}, [&](TakeoffLine &&line, const LineFigures &figures) {
        if (++lines <= PdfExport::MaxLines) // beyond, counted only, for the message
            list.append(std::move(line), figures);
    });
    if (!good)
        return run.fail();
    if (lines > PdfExport::MaxLines)
        return run.fail(PdfExport::tooManyLines(lines));

    // Painting text needs a GUI application; no display is needed or used.
    int argc = 1;
    char name[] = "tarvello-takeoff";
    char *argv[] = {name, nullptr};
    std::optional<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // stderr is for the list's problems; Qt's notes on its own set-up (no runtime folder
        // in a cron job, say) stay off it. QT_LOGGING_RULES still turns them back on.
        QLoggingCategory::setFilterRules(
            QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
        application.emplace(argc, argv);
    }
    const QuoteDetails details = quoteDetailsOf(command);
    std::string error;
    if (!PdfExport::write(command.output(), list, details, error))
        return run.fail(error);
    return BatchCommand::Success;
}

} // namespace

int BatchCommand::run(const CommandLine &command, std::ostream &errors, long long sheetLines)
{
    BatchRun run(command, errors);
    switch (command.format()) {
    case ExportFormat::Csv:
        return convertToCsv(command, run);
    case ExportFormat::Xlsx:
        return convertToXlsx(command, run, sheetLines);
    case ExportFormat::Pdf:
        return convertToPdf(command, run);
    }
    return Failure;
}
