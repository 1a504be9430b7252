#include "ExportFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<ExportFormat> exportFormatForPath(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "csv")
        return ExportFormat::Csv;
    if (extension == "xlsx")
        return ExportFormat::Xlsx;
    if (extension == "pdf")
        return ExportFormat::Pdf;
    return std::nullopt;
}
