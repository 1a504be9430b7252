#include "BatchCommand.h"

#include "AtomicFile.h"
#include "AtomicFileBuffer.h"
#include "LineEvaluator.h"
#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "PdfExport.h"
#include "ProblemReport.h"
#include "QuoteDetails.h"
#include "SellerSettings.h"
#include "TakeoffList.h"
#include "XlsxExport.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include <sys/stat.h>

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

    bool openInput()
    {
        struct stat status
        {
        };
        if (stat(m_command.input().c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            m_errors << m_command.input() << ": 无法读取：这是一个文件夹\n";
            return false;
        }
        m_in.open(m_command.input(), std::ios::binary);
        if (!m_in) {
            m_errors << m_command.input() << ": 无法打开：" << std::strerror(errno) << '\n';
            return false;
        }
        return true;
    }

    // Reads the list; a line in error is reported and never reaches onLine.
    template<typename OnLine> bool read(OnLine onLine)
    {
        const bool readable = ListFileReader::read(
            m_in, m_extraColumns,
            [&](long long physicalLine, TakeoffLine &&line) {
                const LineFigures figures = LineEvaluator::evaluate(line);
                if (figures.state == LineFigures::State::Error) {
                    reportLineError(physicalLine, figures);
                    return;
                }
                if (figures.state == LineFigures::State::Valid)
                    onLine(std::move(line), figures);
            },
            [&](const ListFileProblem &problem) { m_report.report(problem); });
        m_report.finish();
        return readable && m_report.errors() == 0;
    }

    void reportLineError(long long physicalLine, const LineFigures &figures)
    {
        const auto column = static_cast<std::size_t>(figures.errorField);
        m_report.report({ListFileProblem::Kind::Error, physicalLine,
                         std::string(TakeoffColumns::headers()[column]), figures.reason});
    }

    bool healthy() const { return m_report.errors() == 0; }
    const std::vector<std::string> &extraColumns() const { return m_extraColumns; }

    int fail(const std::string &why = std::string())
    {
        if (!why.empty())
            m_errors << m_command.output() << ": " << why << '\n';
        m_errors << "未写出 " << m_command.output() << '\n';
        m_errors.flush();
        return BatchCommand::Failure;
    }

private:
    const CommandLine &m_command;
    std::ostream &m_errors;
    ProblemReport m_report;
    std::ifstream m_in;
    std::vector<std::string> m_extraColumns;
};

int exportCsv(const CommandLine &command, BatchRun &run)
{
    AtomicFile file(command.output());
    if (!file.open())
        return run.fail(file.error());
    AtomicFileBuffer buffer(file);
    std::ostream out(&buffer);
    std::optional<ListFileWriter> writer;
    const bool good = run.read([&](TakeoffLine &&line, const LineFigures &figures) {
        if (!run.healthy())
            return; // the output is lost anyway; only the problems still matter
        if (!writer)
            writer.emplace(out, run.extraColumns());
        writer->writeLine(line, figures);
    });
    if (!good)
        return run.fail();
    if (!writer)
        writer.emplace(out, run.extraColumns());
    out.flush();
    if (buffer.failed() || !out)
        return run.fail(file.error());
    if (!file.commit())
        return run.fail(file.error());
    return BatchCommand::Success;
}

int exportXlsx(const CommandLine &command, BatchRun &run)
{
    AtomicFile file(command.output());
    if (!file.open())
        return run.fail(file.error());
    std::optional<XlsxExport> xlsx;
    TakeoffTotals totals;
    long long lines = 0;
    const bool good = run.read([&](TakeoffLine &&line, const LineFigures &figures) {
        ++lines;
        if (!run.healthy() || lines > XlsxExport::MaxLines)
            return; // counted only, for the message
        if (!xlsx)
            xlsx.emplace(file.asidePath(), run.extraColumns());
        xlsx->writeLine(line, figures);
        totals.add(figures);
    });
    if (!good)
        return run.fail();
    if (lines > XlsxExport::MaxLines)
        return run.fail("清单有 " + std::to_string(lines) + " 行，超过 Excel 一个工作表能容纳的 " +
                        std::to_string(XlsxExport::MaxLines) +
                        " 行；请把清单分成几个文件，或导出为 .csv");
    if (!xlsx)
        xlsx.emplace(file.asidePath(), run.extraColumns());
    if (!xlsx->finish(totals))
        return run.fail(xlsx->error());
    if (!file.commit())
        return run.fail(file.error());
    return BatchCommand::Success;
}

QString fromLocal(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

int exportPdf(const CommandLine &command, BatchRun &run)
{
    TakeoffList list;
    const bool good = run.read([&](TakeoffLine &&line, const LineFigures &) {
        if (run.healthy())
            list.append(std::move(line));
    });
    if (!good)
        return run.fail();

    // Painting text needs a GUI application; no display is needed or used.
    int argc = 1;
    char name[] = "tarvello-takeoff";
    char *argv[] = {name, nullptr};
    std::optional<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    const QuoteDetails details{fromLocal(command.customer()), fromLocal(command.date()),
                               fromLocal(command.note()), SellerSettings::loadSaved()};
    std::string error;
    if (!PdfExport::write(command.output(), list, details, error))
        return run.fail(error);
    return BatchCommand::Success;
}

} // namespace

int BatchCommand::run(const CommandLine &command, std::ostream &errors)
{
    BatchRun run(command, errors);
    if (!run.openInput())
        return run.fail();
    switch (command.format()) {
    case ExportFormat::Csv:
        return exportCsv(command, run);
    case ExportFormat::Xlsx:
        return exportXlsx(command, run);
    case ExportFormat::Pdf:
        return exportPdf(command, run);
    }
    return Failure;
}
