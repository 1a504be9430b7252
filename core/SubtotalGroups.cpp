#include "SubtotalGroups.h"

#include "UnitsRounding.h"

#include <array>
#include <utility>

namespace tarvello {

namespace {

constexpr std::string_view gradeName = "牌号";
constexpr std::string_view shapeName = "截面";

// The text without blanks, each separator of the two names as ",".
std::string comparable(std::string_view text)
{
    static constexpr std::array<std::string_view, 3> separators{",", "，", "、"};
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        bool separated = false;
        for (std::string_view separator : separators) {
            if (text.substr(at, separator.size()) == separator) {
                result += ',';
                at += separator.size();
                separated = true;
                break;
            }
        }
        if (separated)
            continue;
        if (text[at] != ' ' && text[at] != '\t')
            result += text[at];
        ++at;
    }
    return result;
}

} // namespace

WideUnits SubtotalGroups::Group::tonnes() const
{
    // 1/10000 kg to 1/1000 t.
    return UnitsRounding::divideHalfUp(weight, 10'000);
}

Checked<SubtotalGroups::Key> SubtotalGroups::parseKey(std::string_view text)
{
    const std::string typed = comparable(text);
    const std::string both = std::string(gradeName) + "," + std::string(shapeName);
    const std::string bothTurned = std::string(shapeName) + "," + std::string(gradeName);
    if (typed.empty() || typed == "无")
        return {Key::None};
    if (typed == gradeName)
        return {Key::Grade};
    if (typed == shapeName)
        return {Key::Shape};
    if (typed == both || typed == bothTurned)
        return {Key::GradeAndShape};
    return Checked<Key>::refused(PricingProblem::UnknownSubtotalKey);
}

std::string SubtotalGroups::keyText(std::string_view grade, std::string_view shape) const
{
    switch (m_key) {
    case Key::Grade:
        return std::string(grade);
    case Key::Shape:
        return std::string(shape);
    default:
        // The grade's length first: no pair of names can meet in the same text.
        return std::to_string(grade.size()) + ':' + std::string(grade) + std::string(shape);
    }
}

void SubtotalGroups::dropHiddenGroups()
{
    std::vector<Group> shown;
    shown.reserve(m_shownGroups);
    for (Group &group : m_groups) {
        if (group.lines != 0)
            shown.push_back(std::move(group));
    }
    m_groups = std::move(shown);
    m_index.clear();
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        m_index.emplace(keyText(m_groups[i].grade, m_groups[i].shape), i);
}

SubtotalGroups::Group *SubtotalGroups::groupFor(std::string_view grade, std::string_view shape)
{
    std::string key = keyText(grade, shape);
    const auto found = m_index.find(key);
    if (found != m_index.end())
        return &m_groups[found->second];
    if (m_groups.size() == maximumGroups)
        dropHiddenGroups();
    if (m_groups.size() == maximumGroups)
        return nullptr;
    Group group;
    if (m_key != Key::Shape)
        group.grade = grade;
    if (m_key != Key::Grade)
        group.shape = shape;
    m_index.emplace(std::move(key), m_groups.size());
    m_groups.push_back(std::move(group));
    return &m_groups.back();
}

void SubtotalGroups::add(std::string_view grade, std::string_view shape, const PricedLine &line)
{
    if (m_key == Key::None || m_tooManyGroups || line.isCharge)
        return;
    Group *group = groupFor(grade, shape);
    if (!group) {
        m_tooManyGroups = true;
        m_groups = {};
        m_index = {};
        m_shownGroups = 0;
        return;
    }
    if (group->lines++ == 0)
        ++m_shownGroups;
    group->pieces += line.pieces;
    group->weight += line.pricingWeight();
    group->amount += line.amount;
}

void SubtotalGroups::subtract(std::string_view grade, std::string_view shape,
                              const PricedLine &line)
{
    if (m_key == Key::None || m_tooManyGroups || line.isCharge)
        return;
    const auto found = m_index.find(keyText(grade, shape));
    if (found == m_index.end())
        return;
    Group &group = m_groups[found->second];
    if (group.lines == 0)
        return;
    if (--group.lines == 0)
        --m_shownGroups;
    group.pieces -= line.pieces;
    group.weight -= line.pricingWeight();
    group.amount -= line.amount;
}

std::vector<SubtotalGroups::Group> SubtotalGroups::groups() const
{
    std::vector<Group> shown;
    shown.reserve(m_shownGroups);
    for (const Group &group : m_groups) {
        if (group.lines != 0)
            shown.push_back(group);
    }
    return shown;
}

} // namespace tarvello
