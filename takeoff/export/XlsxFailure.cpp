#include "XlsxFailure.h"

#include "AtomicFile.h"

#include <xlsxwriter.h>

std::string XlsxFailure::reason(int error, int systemError)
{
    const auto withCause = [systemError](std::string what) {
        if (systemError != 0)
            what += "（" + tarvello::AtomicFile::reasonFor(systemError) + "）";
        return what;
    };
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE:
        return withCause("无法创建文件");
    case LXW_ERROR_CREATING_TMPFILE:
        return withCause("无法创建临时文件");
    case LXW_ERROR_READING_TMPFILE:
        return withCause("无法读取临时文件");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return withCause("写入压缩内容失败");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return "有单元格的文字超过 Excel 一个单元格能容纳的 32767 个字符";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return "超出 Excel 工作表的范围（最多 1048576 行、16384 列）";
    default:
        return "Excel 文件库出错（代码 " + std::to_string(error) + "）";
    }
}
