#include "OrderTableReader.h"

#include "LineEvaluator.h"
#include "OrderImport.h"
#include "TakeoffColumns.h"

namespace tarvello {

void OrderTableReader::read(const OrderTable &table, const OrderLayout &layout,
                            std::vector<std::string> &extraColumns,
                            const ListFileReader::LineSink &onLine,
                            const ListFileReader::ProblemSink &onProblem,
                            const ListFileReader::HeaderSink &onHeader)
{
    OrderImportResult result = OrderImport::convert(table, layout);
    extraColumns = std::move(result.extraColumns);
    if (onHeader)
        onHeader(extraColumns);
    for (std::string &notice : result.notices)
        onProblem(ListFileProblem{ListFileProblem::Kind::Warning, 0, {}, std::move(notice)});
    std::size_t problem = 0;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const auto listLine = static_cast<long long>(i + 1);
        const int sourceRow = result.sourceRows[i];
        for (; problem < result.problems.size() &&
               result.problems[problem].line == static_cast<int>(i);
             ++problem) {
            OrderProblem &found = result.problems[problem];
            onProblem(ListFileProblem{ListFileProblem::Kind::Error, sourceRow,
                                      std::move(found.column), std::move(found.reason), listLine});
        }
        TakeoffLine &line = result.lines[i];
        const LineFigures figures = LineEvaluator::evaluateRead(line);
        if (figures.isError()) {
            onProblem(ListFileProblem{ListFileProblem::Kind::Error, sourceRow,
                                      std::string(TakeoffColumns::name(figures.errorField)),
                                      figures.reason(), listLine});
        }
        onLine(sourceRow, std::move(line), figures);
    }
}

} // namespace tarvello
