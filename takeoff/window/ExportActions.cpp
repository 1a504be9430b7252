#include "ExportActions.h"

#include "LastFolder.h"
#include "PdfExport.h"
#include "ProgramTexts.h"
#include "QuotePainter.h"
#include "SavedPath.h"
#include "SellerSettings.h"
#include "TakeoffPrompts.h"
#include "XlsxExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

ExportActions::ExportActions(QWidget &owner, TakeoffPrompts &prompts, QSettings &settings,
                             LastFolder &lastFolder, Notice notice)
    : m_owner(owner)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_lastFolder(lastFolder)
    , m_notice(std::move(notice))
    , m_sheetLines(XlsxExport::MaxLines)
{
}

bool ExportActions::confirmErrorLinesLeftOut(const tarvello::TakeoffList &list,
                                             const QString &action)
{
    const long long errors = list.totals().errorLines();
    if (errors == 0)
        return true;
    return m_prompts.confirm(&m_owner,
                             QStringLiteral("清单中有 %1 行有错误，%2时将略去这些行。\n要继续吗？")
                                 .arg(errors)
                                 .arg(action),
                             QStringLiteral("继续(&C)"), QStringLiteral("取消"));
}

bool ExportActions::quoteFits(const tarvello::TakeoffList &list)
{
    const long long lines = list.totals().validLines();
    if (lines <= PdfExport::MaxLines)
        return true;
    m_prompts.show(&m_owner, QString::fromStdString(PdfExport::tooManyLines(lines)),
                   QMessageBox::Warning);
    return false;
}

bool ExportActions::askQuoteDetails(QuoteDetails &details)
{
    details.date = QDate::currentDate().toString(Qt::ISODate);
    details.seller = SellerSettings::load(m_settings);
    if (!m_prompts.askQuoteDetails(&m_owner, details))
        return false;
    SellerSettings::save(m_settings, details.seller);
    return true;
}

QString ExportActions::chooseExportPath(const QString &listPath, const QString &unnamed,
                                        const QString &suffix, const QString &filter)
{
    const QFileInfo list(listPath);
    const QString base = listPath.isEmpty() ? QDir(m_lastFolder.path()).filePath(unnamed)
                                            : list.dir().filePath(list.completeBaseName());
    const QString path = m_prompts.saveFileName(&m_owner, base + u'.' + suffix, filter);
    return path.isEmpty() ? path : SavedPath::withSuffix(path, suffix);
}

void ExportActions::reportExport(const QString &path, const std::string &error)
{
    if (!error.empty()) {
        m_prompts.show(&m_owner,
                       QStringLiteral("无法导出“%1”：\n%2").arg(path, QString::fromUtf8(error)),
                       QMessageBox::Critical);
        return;
    }
    m_lastFolder.remember(path);
    m_notice(QStringLiteral("已导出“%1”").arg(QFileInfo(path).fileName()));
}

void ExportActions::writeExport(const QString &path, const Writer &write)
{
    if (path.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    write(QFile::encodeName(path).toStdString(), error);
    QGuiApplication::restoreOverrideCursor();
    reportExport(path, error);
}

void ExportActions::exportToExcel(const tarvello::TakeoffList &list, const QString &listPath)
{
    if (!confirmErrorLinesLeftOut(list, QStringLiteral("导出")))
        return;
    // Refused before a file name is asked for.
    if (list.totals().validLines() > m_sheetLines) {
        m_prompts.show(&m_owner,
                       QString::fromStdString(XlsxExport::tooManyLines(list.totals().validLines())),
                       QMessageBox::Warning);
        return;
    }
    const QString path = chooseExportPath(listPath, QStringLiteral("清单"), QStringLiteral("xlsx"),
                                          ProgramTexts::excelFilter());
    writeExport(path, [&list](const std::string &file, std::string &error) {
        XlsxExport::write(file, list, error);
    });
}

void ExportActions::exportToPdf(const tarvello::TakeoffList &list, const QString &listPath)
{
    if (!quoteFits(list) || !confirmErrorLinesLeftOut(list, QStringLiteral("导出")))
        return;
    QuoteDetails details;
    if (!askQuoteDetails(details))
        return;
    const QString path = chooseExportPath(listPath, QStringLiteral("报价单"), QStringLiteral("pdf"),
                                          ProgramTexts::pdfFilter());
    writeExport(path, [&list, &details](const std::string &file, std::string &error) {
        PdfExport::write(file, list, details, error);
    });
}

void ExportActions::printQuote(QPrinter *printer, const tarvello::TakeoffList &list,
                               const QuoteDetails &details)
{
    QuotePainter::paint(*printer, list, details);
}

void ExportActions::print(const tarvello::TakeoffList &list)
{
    if (!quoteFits(list) || !confirmErrorLinesLeftOut(list, QStringLiteral("打印")))
        return;
    QuoteDetails details;
    if (!askQuoteDetails(details))
        return;
    m_prompts.previewPrint(
        &m_owner, [&list, &details](QPrinter *printer) { printQuote(printer, list, details); });
}
