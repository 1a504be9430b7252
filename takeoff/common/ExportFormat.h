#pragma once

#include <optional>
#include <string_view>

// The formats a list exports to, picked by the output file's extension.
enum class ExportFormat { Csv, Xlsx, Pdf };

// .csv, .xlsx or .pdf in any letter case; nullopt for anything else.
std::optional<ExportFormat> exportFormatForPath(std::string_view path);
