#include "ListFileProblem.h"

namespace tarvello {

std::string ListFileProblem::describe() const
{
    std::string text;
    if (kind == Kind::Warning)
        text += "警告：";
    if (line > 0)
        text += "第 " + std::to_string(line) + " 行" +
                (listLine > 0 ? "（清单第 " + std::to_string(listLine) + " 条）" : "") + "，";
    if (!column.empty())
        text += column + "：";
    text += reason;
    return text;
}

} // namespace tarvello
