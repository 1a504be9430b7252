#include "XlsxWorkbookReader.h"

#include "CountedZipEntry.h"
#include "XlsxSharedStrings.h"
#include "XlsxSheetParser.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <limits>

namespace {

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");
const QString RelationshipsPart = QStringLiteral("xl/_rels/workbook.xml.rels");

// A relationship's target, relative to xl/ or absolute within the archive.
QString resolvedTarget(QStringView target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1).toString());
    return QDir::cleanPath(QStringLiteral("xl/") + target.toString());
}

} // namespace

XlsxWorkbookReader::XlsxWorkbookReader(const QString &path, const WorkbookLimits &limits,
                                       const SheetChoice &choice)
    : m_path(path)
    , m_file(QFileInfo(path).fileName())
    , m_limits(limits)
    , m_choice(choice)
    , m_budget(limits.maxInflatedBytes)
{
}

XlsxWorkbookReader::~XlsxWorkbookReader() = default;

SheetOrRefusal XlsxWorkbookReader::read()
{
    m_zip = std::make_unique<ZipArchive>();
    if (!m_zip->open(m_path))
        return WorkbookRefusal::damaged(m_file, QStringLiteral("压缩包无法打开"));
    if (!m_zip->find(WorkbookPart)) // another kind of archive (a .docx, a .zip)
        return WorkbookRefusal::notWorkbook(m_file);
    m_entry = std::make_unique<CountedZipEntry>(*m_zip, m_budget);
    for (auto step : {&XlsxWorkbookReader::readRelationships, &XlsxWorkbookReader::readSheetList,
                      &XlsxWorkbookReader::readSharedStrings}) {
        if (std::optional<WorkbookRefusal> refusal = (this->*step)())
            return *refusal;
    }
    QStringList names;
    for (const SheetPart &sheet : m_sheets)
        names << sheet.name;
    const auto chosen = m_choice.choose(
        names, [this](int index) { return readSheet(index, SheetChoice::ProbedRows, nullptr); });
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&chosen))
        return *refusal;
    const int index = std::get<int>(chosen);
    WorkbookSheet sheet;
    sheet.sheetName = m_sheets[static_cast<std::size_t>(index)].name;
    Rows rows = readSheet(index, std::numeric_limits<int>::max(), &sheet.mergedRanges);
    if (auto *refusal = std::get_if<WorkbookRefusal>(&rows))
        return std::move(*refusal);
    sheet.rows = std::get<std::vector<WorkbookRow>>(std::move(rows));
    return sheet;
}

std::optional<WorkbookRefusal> XlsxWorkbookReader::openPart(const QString &part, bool required,
                                                            bool &found)
{
    found = false;
    switch (m_entry->openEntry(part)) {
    case CountedZipEntry::Opened::Yes:
        found = true;
        return std::nullopt;
    case CountedZipEntry::Opened::Missing:
        if (!required)
            return std::nullopt;
        return part == WorkbookPart
                   ? WorkbookRefusal::notWorkbook(m_file)
                   : WorkbookRefusal::damaged(m_file, QStringLiteral("缺少 %1").arg(part));
    case CountedZipEntry::Opened::Encrypted:
        return WorkbookRefusal::passwordProtected(m_file);
    case CountedZipEntry::Opened::Failed:
        break;
    }
    return WorkbookRefusal::damaged(m_file, QStringLiteral("%1 无法解压").arg(part));
}

WorkbookRefusal XlsxWorkbookReader::xmlFailure(const QXmlStreamReader &xml,
                                               const QString &part) const
{
    if (m_budget.exhausted())
        return WorkbookRefusal::inflatedTooMuch(m_file, part, m_budget.limit());
    if (m_entry->damaged())
        return WorkbookRefusal::damaged(m_file, QStringLiteral("%1 校验失败").arg(part));
    return WorkbookRefusal::malformedXml(m_file, part, xml.lineNumber());
}

std::optional<WorkbookRefusal> XlsxWorkbookReader::readRelationships()
{
    bool found = false;
    if (auto refusal = openPart(RelationshipsPart, true, found))
        return refusal;
    QXmlStreamReader xml(m_entry.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString target = resolvedTarget(attributes.value(QLatin1String("Target")));
        m_targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
        if (attributes.value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
            m_sharedStringsPart = target;
    }
    if (xml.hasError())
        return xmlFailure(xml, RelationshipsPart);
    return std::nullopt;
}

std::optional<WorkbookRefusal> XlsxWorkbookReader::readSheetList()
{
    bool found = false;
    if (auto refusal = openPart(WorkbookPart, true, found))
        return refusal;
    QXmlStreamReader xml(m_entry.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
            continue;
        QString id;
        // The relationship id is r:id, whatever prefix and namespace version the file uses.
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        }
        const auto target = m_targets.constFind(id);
        if (target == m_targets.constEnd())
            return WorkbookRefusal::damaged(
                m_file, QStringLiteral("工作表“%1”的位置缺失")
                            .arg(xml.attributes().value(QLatin1String("name"))));
        m_sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), *target});
    }
    if (xml.hasError())
        return xmlFailure(xml, WorkbookPart);
    if (m_sheets.empty())
        return WorkbookRefusal::noSheet(m_file);
    return std::nullopt;
}

std::optional<WorkbookRefusal> XlsxWorkbookReader::readSharedStrings()
{
    if (m_sharedStringsPart.isEmpty())
        return std::nullopt;
    bool found = false;
    if (auto refusal = openPart(m_sharedStringsPart, false, found); refusal || !found)
        return refusal;
    QXmlStreamReader xml(m_entry.get());
    if (!XlsxSharedStrings::read(xml, m_limits.maxCellCharacters, m_sharedStrings))
        return xmlFailure(xml, m_sharedStringsPart);
    return std::nullopt;
}

XlsxWorkbookReader::Rows XlsxWorkbookReader::readSheet(int index, int lastRow,
                                                       std::vector<CellRange> *merged)
{
    const SheetPart &sheet = m_sheets[static_cast<std::size_t>(index)];
    bool found = false;
    if (auto refusal = openPart(sheet.part, true, found))
        return *refusal;
    QXmlStreamReader xml(m_entry.get());
    RowCollector rows(m_file, sheet.name, m_limits);
    XlsxSheetParser parser(m_sharedStrings, rows);
    switch (parser.parse(xml, lastRow)) {
    case XlsxSheetParser::Outcome::Done:
        break;
    case XlsxSheetParser::Outcome::Refused:
        return *rows.refusal();
    case XlsxSheetParser::Outcome::Malformed:
        return xmlFailure(xml, sheet.part);
    }
    if (merged)
        *merged = parser.takeMergedRanges();
    return rows.takeRows();
}
