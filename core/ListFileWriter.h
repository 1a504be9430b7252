#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarvello {

// Writes a list file as a stream: UTF-8 with a BOM, CRLF, RFC 4180 quoting only where a field
// needs it, "." decimals, the header, each line with its four figures (empty for blank and bad
// lines; a computed 长度 written with three decimals), extra columns last.
class ListFileWriter
{
public:
    ListFileWriter(std::ostream &out, const std::vector<std::string> &extraColumns);
    void writeLine(const TakeoffLine &line, const LineFigures &figures);

private:
    std::ostream &m_out;
    std::size_t m_extraCount;
};

} // namespace tarvello
