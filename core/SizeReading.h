#pragma once

#include "WeightEngine.h"

#include <array>
#include <string>
#include <vector>

namespace tarvello {

// What a 规格 text was read as: the line's shape, its 尺寸 in the list's own order and units
// (mm; the plate's 尺寸1, its width, in m), the class of a channel or I-beam, and the length
// the text carried. All numbers are canonical texts. Where error is set the rest is unset.
struct SizeReading
{
    std::string error; // why the text was refused, in the words the line shows
    ShapeKind shape = RoundBar;
    bool shapeFound = false;               // decided by the text, the line's 截面 being empty
    std::array<std::string, 3> dimensions; // 尺寸1..3; empty where the shape takes none
    std::string sectionClass;              // a text of SectionClassList; empty for other shapes
    std::string lengthMillimetres;         // empty where the text carries no length
    bool lengthInMetres = false;           // the length was written with m, M or 米
    std::vector<std::string> warnings;     // read, but possibly not as meant

    bool ok() const { return error.empty(); }
    // The length as the 长度 column holds it (m); empty where the text carries none.
    std::string lengthMetres() const;
};

} // namespace tarvello
