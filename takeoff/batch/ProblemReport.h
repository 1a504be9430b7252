#pragma once

#include "ListFileProblem.h"

#include <ostream>
#include <string>

// Reports a list file's problems as they are found, one line each in the form
// "清单.csv: 第 12 行，长度：reason": the first ones in full, then only a count, so a file with a
// million bad lines still gives a readable report.
class ProblemReport
{
public:
    static constexpr long long ShownProblems = 100;

    ProblemReport(std::ostream &out, std::string fileName);

    void report(const tarvello::ListFileProblem &problem);
    // A problem already described (a customer's row: "第 7 行（清单第 5 条），规格：…").
    void report(tarvello::ListFileProblem::Kind kind, const std::string &description);
    // The count of problems not shown, if any.
    void finish();

    long long errors() const { return m_errors; }

private:
    std::ostream &m_out;
    std::string m_fileName;
    long long m_errors = 0;
    long long m_warnings = 0;
};
