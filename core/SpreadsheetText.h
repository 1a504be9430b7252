#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// A cell's text as a spreadsheet will take it from a CSV file or the clipboard. A spreadsheet
// runs a text that begins with =, +, - or @ as a formula (a tab or carriage return in front
// hides one), so such a text goes out behind one apostrophe, the common defence, and comes back
// without it; a text that itself begins with an apostrophe gets one more, so every text
// round-trips unchanged. Numbers the program writes ("-5", "12.50") are never touched.
class SpreadsheetText
{
public:
    // "-12", "6.50", ".5": a number as the list stores and writes it.
    static bool isCanonicalNumber(std::string_view text);
    // Whether the text goes out behind an apostrophe.
    static bool needsGuard(std::string_view text);
    // The text as it goes out.
    static void appendGuarded(std::string &out, std::string_view text);
    static std::string guarded(std::string_view text);
    // The text as it came in: one apostrophe dropped where a guarded text has it.
    static std::string_view unguarded(std::string_view text);
};

} // namespace tarvello
