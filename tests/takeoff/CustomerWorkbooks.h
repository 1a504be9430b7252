#pragma once

// Customers' workbooks made by the tests themselves: openpyxl writes .xlsx, LibreOffice
// headless turns one into .xls, and Python's zipfile writes the bare archives a refusal needs
// (a zip bomb, a row past the sheet's end, a huge cell, a formula with no result).

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace CustomerWorkbooks {

// Runs a tool to its end; false (with its stderr as a warning) when it failed. home replaces
// HOME where given, so LibreOffice writes nothing in the user's.
inline bool runTool(const QString &program, const QStringList &arguments, const QString &home = {})
{
    QProcess process;
    if (!home.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        qWarning().noquote() << program << process.readAllStandardError();
        return false;
    }
    return true;
}

inline bool runPython(const char *script, const QStringList &arguments)
{
    return runTool(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
}

// A customer's order (argv[1]) as a WPS template makes it: a merged title row, a header two
// rows high (品名 / 材质 / 规格 / 长度(mm) / 单价 and a column of the customer's own merged down,
// 订货量 merged across its 数量 and 单位), sizes only as the customer writes them in 规格, grades
// by their aliases, an empty row and a 合计 row. Rows as a spreadsheet numbers them: 1 title,
// 2-3 header, 4 round bar, 5 plate, 6 empty, 7 angle, 8 channel by the tonne, 9 tube by the
// metre, 10 合计.
inline constexpr char OrderScript[] = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = '订单'
ws.append(['华东不锈钢有限公司 采购订单'])
ws.merge_cells('A1:H1')
ws.append(['品名', '材质', '规格', '长度(mm)', '订货量', None, '单价', '客户编号'])
ws.append([None, None, None, None, '数量', '单位'])
for column in 'ABCDGH':
    ws.merge_cells('%s2:%s3' % (column, column))
ws.merge_cells('E2:F2')
ws.append(['不锈钢圆棒', 'SUS304', 'Φ50', 6000, 10, '支', 2380, 'K-001'])
ws.append(['冷轧板', 'S31603', '3.0*1219*2438', 2438, 2, '张', 1650, 'K-002'])
ws.append([])
ws.append(['角钢', '06Cr19Ni10', 'L50×5', 6000, 20, '支', None, 'K-003'])
ws.append(['槽钢', 'SUS304', '[10#', 6000, 1.5, '吨', 16800, 'K-004'])
ws.append(['方管', 'SUS304', '40×40×2', 6000, 180, '米', 32, 'K-005'])
ws.append(['合计', None, None, None, 213.5])
wb.save(sys.argv[1])
)";

// The same order as a spreadsheet copies it: tab-separated, under a header of one row.
inline QString orderAsPasted()
{
    return QStringLiteral("品名\t材质\t规格\t长度(mm)\t数量\t单位\t单价\t客户编号\n"
                          "不锈钢圆棒\tSUS304\tΦ50\t6000\t10\t支\t2380\tK-001\n"
                          "冷轧板\tS31603\t3.0*1219*2438\t2438\t2\t张\t1650\tK-002\n"
                          "角钢\t06Cr19Ni10\tL50×5\t6000\t20\t支\t\tK-003\n"
                          "槽钢\tSUS304\t[10#\t6000\t1.5\t吨\t16800\tK-004\n"
                          "方管\tSUS304\t40×40×2\t6000\t180\t米\t32\tK-005\n"
                          "合计\t\t\t\t213.5\t\t\t\n");
}

// One sheet of rows given as Python literals (argv[2]: a list of lists) into argv[1].
inline constexpr char RowsScript[] = R"(
import sys, ast, openpyxl
wb = openpyxl.Workbook()
for row in ast.literal_eval(sys.argv[2]):
    wb.active.append(row)
wb.save(sys.argv[1])
)";

// Bare archives with a minimal workbook around one sheet part, into the folder argv[1]:
// bomb.xlsx (a sheet that inflates to 300 MB of blanks), rows.xlsx (a row numbered 1,048,577),
// cell.xlsx (a cell of 10 MB), formula.xlsx (a formula with no stored result), and
// nothing.xlsx (an archive without a workbook in it).
inline constexpr char HostileScript[] = R"(
import sys, os, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def header_row():
    return ('<row r="1"><c r="A1" t="inlineStr"><is><t>品名</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>数量</t></is></c></row>')
def write(name, sheet_writer):
    with zipfile.ZipFile(os.path.join(sys.argv[1], name), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets>'
                   '<sheet name="订单" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
        z.writestr('xl/_rels/workbook.xml.rels',
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
                   '</Relationships>' % rel)
        with z.open('xl/worksheets/sheet1.xml', 'w') as sheet:
            sheet.write(('<worksheet xmlns="%s"><sheetData>' % main).encode())
            sheet_writer(sheet)
            sheet.write(b'</sheetData></worksheet>')
def rows(sheet):
    sheet.write(header_row().encode())
    sheet.write(b'<row r="1048577"><c r="B1048577"><v>1</v></c></row>')
def bomb(sheet):
    sheet.write(header_row().encode())
    blanks = b' ' * (1 << 20)
    for _ in range(300):
        sheet.write(blanks)
def cell(sheet):
    sheet.write(header_row().encode())
    sheet.write(b'<row r="2"><c r="A2" t="inlineStr"><is><t>' + b'x' * (10 << 20) + b'</t></is></c></row>')
def formula(sheet):
    sheet.write(header_row().encode())
    sheet.write(b'<row r="2"><c r="B2"><f>1+1</f></c></row>')
write('rows.xlsx', rows)
write('bomb.xlsx', bomb)
write('cell.xlsx', cell)
write('formula.xlsx', formula)
with zipfile.ZipFile(os.path.join(sys.argv[1], 'nothing.xlsx'), 'w') as z:
    z.writestr('readme.txt', 'no workbook here')
)";

// The .xls LibreOffice makes of xlsx, beside it; empty when the conversion failed.
inline QString convertToXls(const QString &xlsx, const QString &scratch)
{
    const QDir dir(scratch);
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const QFileInfo source(xlsx);
    if (!runTool(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://") +
                      dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("xls"), QStringLiteral("--outdir"), source.path(), xlsx},
                 home))
        return {};
    const QString xls = source.dir().filePath(source.completeBaseName() + QStringLiteral(".xls"));
    return QFileInfo::exists(xls) ? xls : QString();
}

} // namespace CustomerWorkbooks
