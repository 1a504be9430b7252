#include "ProblemReport.h"

ProblemReport::ProblemReport(std::ostream &out, std::string fileName)
    : m_out(out)
    , m_fileName(std::move(fileName))
{
}

void ProblemReport::report(const tarvello::ListFileProblem &problem)
{
    report(problem.kind, problem.describe());
}

void ProblemReport::report(tarvello::ListFileProblem::Kind kind, const std::string &description)
{
    ++(kind == tarvello::ListFileProblem::Kind::Warning ? m_warnings : m_errors);
    if (m_errors + m_warnings <= ShownProblems)
        m_out << m_fileName << ": " << description << '\n';
}

void ProblemReport::finish()
{
    const long long hidden = m_errors + m_warnings - ShownProblems;
    if (hidden > 0)
        m_out << m_fileName << ": 另有 " << hidden << " 个问题未列出（共 " << m_errors
              << " 个错误，" << m_warnings << " 个警告）\n";
    m_out.flush();
}
