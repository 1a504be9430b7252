// The same 10,000-line list written as the .xlsx workbook (XlsxExport::write) and as the PDF
// quote (PdfExport::write) side by side, each to a file in a temporary folder, atomic write
// included; the PDF's time over the workbook's is its ratio. Run from a Release build with
// QT_QPA_PLATFORM=offscreen.

#include "PdfExport.h"
#include "TypicalList.h"
#include "XlsxExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QuoteDetails benchDetails()
{
    QuoteDetails details;
    details.number = QStringLiteral("BJ20260105001");
    details.customer = QStringLiteral("上海某某不锈钢有限公司");
    details.date = QStringLiteral("2026-01-05");
    details.taxMode = tarvello::QuoteTax::Mode::Inclusive;
    details.subtotals = tarvello::SubtotalGroups::Key::Grade;
    details.seller.company = QStringLiteral("无锡示例金属材料有限公司");
    return details;
}

void BM_QuoteXlsx(benchmark::State &state)
{
    const tarvello::TakeoffList list = typicalList(static_cast<int>(state.range(0)));
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("quote.xlsx")).toStdString();
    for (auto _ : state) {
        std::string error;
        if (!XlsxExport::write(path, list, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["lines"] = list.size();
}

void BM_QuotePdf(benchmark::State &state)
{
    const tarvello::TakeoffList list = typicalList(static_cast<int>(state.range(0)));
    const QuoteDetails details = benchDetails();
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("quote.pdf")).toStdString();
    for (auto _ : state) {
        std::string error;
        if (!PdfExport::write(path, list, details, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["lines"] = list.size();
}

} // namespace

BENCHMARK(BM_QuoteXlsx)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotePdf)->Arg(10'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
