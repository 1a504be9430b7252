#include "TakeoffFile.h"

#include "ListFileReader.h"
#include "ListFileWriter.h"

#include <QFile>

OpenedList TakeoffFile::read(const QString &path)
{
    OpenedList opened;
    // Bad lines show their errors in the table; the notes are what the table cannot show.
    const auto onProblem = [&opened](const tarvello::ListFileProblem &problem) {
        switch (problem.kind) {
        case tarvello::ListFileProblem::Kind::Fatal:
            opened.failure = QString::fromStdString(problem.describe());
            break;
        case tarvello::ListFileProblem::Kind::Warning:
            if (++opened.noteCount <= ShownNotes)
                opened.notes << QString::fromStdString(problem.describe());
            break;
        case tarvello::ListFileProblem::Kind::Error:
            break;
        }
    };
    opened.readable = tarvello::ListFileReader::readList(QFile::encodeName(path).toStdString(),
                                                         opened.list, onProblem);
    if (!opened.readable && opened.failure.isEmpty())
        opened.failure = QStringLiteral("无法读取“%1”。").arg(path);
    return opened;
}

QString TakeoffFile::write(const QString &path, const tarvello::TakeoffList &list)
{
    std::string error;
    if (tarvello::ListFileWriter::save(QFile::encodeName(path).toStdString(), list, error))
        return {};
    return QString::fromStdString(error);
}
