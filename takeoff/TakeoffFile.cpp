#include "TakeoffFile.h"

#include "AtomicFile.h"
#include "AtomicFileBuffer.h"
#include "ListFileReader.h"
#include "ListFileWriter.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

OpenedList TakeoffFile::read(const QString &path)
{
    OpenedList opened;
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in) {
        opened.failure = QStringLiteral("无法打开“%1”：%2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return opened;
    }
    std::vector<std::string> extraColumns;
    tarvello::TakeoffList &list = opened.list;
    const auto onLine = [&list](long long, tarvello::TakeoffLine &&line) {
        list.append(std::move(line));
    };
    const auto onProblem = [&opened](const tarvello::ListFileProblem &problem) {
        if (problem.kind == tarvello::ListFileProblem::Kind::Fatal) {
            opened.failure = fromUtf8(problem.reason);
            if (problem.line > 0)
                opened.failure =
                    QStringLiteral("第 %1 行：%2").arg(problem.line).arg(opened.failure);
            return;
        }
        if (++opened.noteCount > ShownNotes)
            return;
        QString note = QStringLiteral("第 %1 行").arg(problem.line);
        if (!problem.column.empty())
            note += QStringLiteral(" ") + fromUtf8(problem.column);
        opened.notes << note + QStringLiteral("：") + fromUtf8(problem.reason);
    };
    opened.readable = tarvello::ListFileReader::read(in, extraColumns, onLine, onProblem);
    if (!opened.readable) {
        if (opened.failure.isEmpty())
            opened.failure = QStringLiteral("无法读取“%1”。").arg(path);
        opened.list = tarvello::TakeoffList();
        return opened;
    }
    opened.list.setExtraColumns(std::move(extraColumns));
    return opened;
}

QString TakeoffFile::write(const QString &path, const tarvello::TakeoffList &list)
{
    tarvello::AtomicFile file(QFile::encodeName(path).toStdString());
    if (!file.open())
        return fromUtf8(file.error());
    AtomicFileBuffer buffer(file);
    {
        std::ostream out(&buffer);
        tarvello::ListFileWriter writer(out, list.extraColumns());
        for (int row = 0; row < list.size(); ++row) {
            if (!list.line(row).isBlank())
                writer.writeLine(list.line(row), list.figures(row));
        }
        out.flush();
    }
    if (buffer.failed() || !file.commit())
        return fromUtf8(file.error());
    return {};
}
