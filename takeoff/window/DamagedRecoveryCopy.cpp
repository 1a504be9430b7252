#include "DamagedRecoveryCopy.h"

#include "ListFileReader.h"
#include "TakeoffPrompts.h"

#include <QFile>

tarvello::TakeoffList DamagedRecoveryCopy::readableLines(const QString &path)
{
    tarvello::TakeoffList list;
    std::vector<std::string> extraColumns;
    tarvello::ListFileReader::readFile(
        QFile::encodeName(path).toStdString(), extraColumns,
        [&list](long long, tarvello::TakeoffLine &&line, const tarvello::LineFigures &figures) {
            list.append(std::move(line), figures);
        },
        [](const tarvello::ListFileProblem &) {});
    list.setExtraColumns(std::move(extraColumns));
    return list;
}

bool DamagedRecoveryCopy::offer(QWidget *owner, TakeoffPrompts &prompts, const RecoveryCopy &copy,
                                OpenedList &opened)
{
    const QString kept = copy.copyPath + QString::fromLatin1(KeptSuffix);
    QFile::remove(kept);
    const bool renamed = QFile::rename(copy.copyPath, kept);
    tarvello::TakeoffList lines = readableLines(renamed ? kept : copy.copyPath);
    const QString where = renamed ? QStringLiteral("损坏的副本已保留为“%1”。").arg(kept)
                                  : QStringLiteral("损坏的副本仍在“%1”。").arg(copy.copyPath);
    if (renamed)
        RecoveryStore::discard(copy); // its .source and .lock
    if (lines.size() == 0) {
        prompts.show(owner, QStringLiteral("恢复副本无法读取：%1\n%2").arg(opened.failure, where),
                     QMessageBox::Warning);
        return false;
    }
    const QString text =
        QStringLiteral("恢复副本已损坏：%1\n损坏之前的 %2 行可以读出，要恢复这些行吗？\n%3")
            .arg(opened.failure)
            .arg(lines.size())
            .arg(where);
    if (!prompts.confirm(owner, text, QStringLiteral("恢复(&R)"), QStringLiteral("放弃(&D)")))
        return false;
    opened.list = std::move(lines);
    opened.readable = true;
    return true;
}
