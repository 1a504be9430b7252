#pragma once

#include "Gb18030Decoder.h"
#include "ListFileReader.h"
#include "OrderTable.h"
#include "TakeoffLineBuilder.h"
#include "Utf8Validator.h"

#include <array>
#include <csv.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvello {

// One reading of one list file, fed block by block by ListFileReader (which opens the source):
// judging the encoding and decoding it, libcsv's callbacks with the physical line count, the
// header's columns, and each record turned into an evaluated line.
class ListBlockParser
{
public:
    ListBlockParser(std::vector<std::string> &extraColumns, const ListFileReader::LineSink &onLine,
                    const ListFileReader::ProblemSink &onProblem,
                    const ListFileReader::HeaderSink &onHeader);
    ~ListBlockParser() { csv_free(&m_parser); }
    ListBlockParser(const ListBlockParser &) = delete;
    ListBlockParser &operator=(const ListBlockParser &) = delete;

    bool feed(std::string_view block);              // false once the file proved unreadable
    bool finish();                                  // after the last block
    bool fatal(std::string reason, long long line); // reports it; always false

private:
    enum class Encoding { Undecided, Utf8, Gb18030 };

    static void fieldEnded(void *data, std::size_t size, void *parser)
    {
        static_cast<ListBlockParser *>(parser)->takeField(static_cast<const char *>(data), size);
    }
    static void recordEnded(int terminator, void *parser)
    {
        static_cast<ListBlockParser *>(parser)->takeRecordEnd(terminator);
    }

    bool decide(std::string_view start, bool atEnd);
    bool process(std::string_view block);
    bool parse(std::string_view text);
    void takeField(const char *data, std::size_t size);
    void takeRecordEnd(int terminator);
    void countBreaksIn(std::string_view text);
    void takeHeader();
    void takeRecord();
    bool isListHeader() const;
    void takeOrderRow();
    bool finishOrder();
    void compareStoredFigures(const TakeoffLine &line, const LineFigures &figures);

    std::vector<std::string> &m_extraColumns;
    const ListFileReader::LineSink &m_onLine;
    const ListFileReader::ProblemSink &m_onProblem;
    const ListFileReader::HeaderSink &m_onHeader;
    csv_parser m_parser{};
    Encoding m_encoding = Encoding::Undecided;
    std::string m_sniffed; // the file's start until the encoding is judged
    Utf8Validator m_utf8;
    Gb18030Decoder m_gb18030;
    std::string m_decoded;
    bool m_failed = false;
    bool m_atStart = true;

    long long m_breaks = 0;     // line breaks before the parser's position
    long long m_recordLine = 1; // where the record being parsed starts
    bool m_afterCarriageReturn = false;

    std::string m_recordText; // the record's fields back to back
    std::vector<std::pair<std::size_t, std::size_t>> m_fields;
    bool m_recordHasText = false;

    bool m_haveHeader = false;
    std::vector<int> m_columnSlots; // per file column: typed slot, 12 + extra, or -1 - figure
    std::vector<std::string_view> m_slots;
    std::array<std::string_view, 4> m_stored{};
    TakeoffLineBuilder m_builder;
    bool m_orderMode = false; // the first row is no list header: a customer's order, read whole
    OrderTable m_order;
    std::string m_expected;
};

} // namespace tarvello
